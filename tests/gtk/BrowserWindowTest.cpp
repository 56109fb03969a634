// SPDX-License-Identifier: Apache-2.0
// The in-app browser as a person meets it: a real window, real pages, mouse and keys.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "BrowserWindow.h"

using testing::ElementsAre;

namespace {

constexpr const char* kArticle = R"(<meta name=viewport content='width=device-width'>
<style>body{font:16px/1.5 sans-serif;margin:0;color:#223}header{background:linear-gradient(#9cc8e8,#e6f1f8 60%,#5b89a6);
height:160px}main{max-width:640px;margin:auto;padding:8px 20px}a{color:#06c}</style><header></header><main>
<h1>Harbours of the Baltic Sea</h1><p>Along a coast of eight thousand kilometres lie more than two hundred harbours,
from timber quays among skerries to terminals for ships of four hundred metres.</p><p>Most of them freeze for some
weeks of the year, and <a href='/'>icebreakers</a> keep the channels open.</p><h2>In the north</h2><p>The land still
rises here, by almost a centimetre a year, so that harbours have moved seawards time and again.</p></main>)";

TEST_F(BrowserWindow, WalksForthAndBack) {
  page("/", "First", linkTo("/second"));
  page("/second", "<b>Tom</b> &amp; <i>Jerry</i>", linkTo("/redirected"));
  server.on("/redirected", HTTPTestServer::redirecting("/third"));
  page("/third", std::string(200000, 'x'));
  open(at("/"));

  until("a window", [](const json&) { return true; });
  EXPECT_THAT(arrows(), ElementsAre(std::string(kBack).append(" off"), "off")) << "before anything is loaded";
  untilEvents({"start", "finish"});
  EXPECT_THAT(arrows(), ElementsAre("off", "off"));
  EXPECT_EQ(seen["windowTitle"], "First");
  EXPECT_EQ(seen["share"], at("/"));
  EXPECT_FALSE(seen["spins"]);

  clickPage();
  untilEvents({"start", "finish", "start", "finish"});
  EXPECT_THAT(arrows(), ElementsAre(kBack, "off"));
  EXPECT_EQ(seen["title"], "<b>Tom</b> & <i>Jerry</i>");
  EXPECT_EQ(seen["windowTitle"], "<b>Tom</b> & <i>Jerry</i>");
  EXPECT_TRUE(shows("texts", "<b>Tom</b> & <i>Jerry</i>")) << "as it is, not as markup";
  until("whose page it is", [this](const json&) { return shows("texts", serverName()); });

  clickPage();
  untilFinished(3);
  EXPECT_EQ(seen["titleBytes"], 200000);
  EXPECT_EQ(seen["share"], at("/third")) << "where the redirection led";
  EXPECT_LT(seen["windowTitle"].get<std::string>().size(), 2000U) << "a title bar shows no more";

  click("Back");
  untilFinished(4);
  EXPECT_EQ(seen["share"], at("/second"));
  EXPECT_THAT(arrows(), ElementsAre(kBack, kForward));
  display->key("alt+Left");
  untilFinished(5);
  EXPECT_EQ(seen["title"], "First");
  EXPECT_THAT(arrows(), ElementsAre("off", kForward));
  click("Forward");
  untilFinished(6);
  EXPECT_EQ(seen["share"], at("/second"));

  page("/second", "Renewed by a key");
  display->key("F5");
  untilFinished(7);
  EXPECT_EQ(seen["title"], "Renewed by a key");
}

TEST_F(BrowserWindow, ARedirectedOpeningAddressIsSharedAsItWasOpenedUntilAMoveWithinThePage) {
  server.on("/", HTTPTestServer::redirecting("/elsewhere"));
  page("/elsewhere", "Elsewhere",
       "<a href='#far' style='display:block;height:150px'>far</a><iframe src='/framed' height=300></iframe>");
  page("/framed", "Framed", linkTo("/within"));
  page("/within", "Within");
  open(at("/"));
  untilEvents({"start", "finish"});
  EXPECT_EQ(seen["title"], "Elsewhere");
  EXPECT_EQ(seen["share"], at("/"));

  display->click(100, 150);
  untilFinished(2);
  EXPECT_THAT(arrows(), ElementsAre(kBack, "off"));
  EXPECT_EQ(seen["share"], at("/elsewhere#far"));
  display->click(100, 350);  // in the frame
  untilFinished(3);
  click("Back");
  untilFinished(4);
  click("Back");
  untilFinished(5);
  EXPECT_THAT(arrows(), ElementsAre("off", kForward));
  EXPECT_EQ(seen["title"], "Elsewhere");
}

TEST_F(BrowserWindow, ASlowPageSpinsUntilItHasComeAndAStoppedOneForEver) {
  std::mutex mutex;
  std::condition_variable changed;
  bool isReleased = false;
  page("/", "First",
       linkTo("/slow") + "<script>onkeydown = e => { if (e.key == 'Escape') location.hash = 'mine'; }</script>");
  server.on("/slow", [&](const HTTPTestServer::Request& request, HTTPTestServer::Connection& connection) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(60), [&] { return isReleased; });
    HTTPTestServer::answering(200, "<title>At last</title>", "Content-Type: text/html\r\n")(request, connection);
  });
  open(at("/"));
  untilEvents({"start", "finish"});

  clickPage();
  untilEvents({"start", "finish", "start"});
  EXPECT_TRUE(seen["spins"]);
  EXPECT_EQ(seen["title"], "First");
  display->key("Escape");
  untilEvents({"start", "finish", "start", "fail"});
  EXPECT_TRUE(seen["spins"]) << "what was stopped has failed, and that changes nothing";
  EXPECT_FALSE(seen["turns"]) << "but in the eye it comes to rest";
  EXPECT_FALSE(shows("buttons", "Try again")) << "the page from which it was stopped is still there";
  display->key("Escape");
  until("the page's own Escape", [this](const json& report) { return report["share"] == at("/#mine"); });
  EXPECT_EQ(seen["title"], "First");

  click("Reload");
  untilEvents({"start", "finish", "start", "fail", "start"});
  {
    const std::lock_guard lock(mutex);
    isReleased = true;
  }
  changed.notify_all();
  until("the slow page", [](const json& report) { return report["title"] == "At last"; });
  EXPECT_FALSE(seen["spins"]);
}

TEST_F(BrowserWindow, ARefusedPageChangesNothingAndCanBeTriedAgain) {
  page("/", "Here now");
  server.stop();
  open(at("/"));
  untilEvents({"start", "fail"});
  EXPECT_THAT(arrows(), ElementsAre("off", "off"));
  EXPECT_EQ(seen["title"], "");
  EXPECT_EQ(seen["share"], at("/"));
  EXPECT_FALSE(seen["turns"]);
  until("the address", [this](const json&) { return shows("texts", at("/")); });
  EXPECT_TRUE(shows("texts", "The server refuses the connection."));
  click("Try again");
  untilEvents({"start", "fail", "start", "fail"});
  server.start();
  display->key("Return");  // the button has the focus
  until("the page", [](const json& report) { return report["title"] == "Here now"; });
  EXPECT_THAT(seen["events"], ElementsAre("start", "fail", "start", "fail", "start", "finish"))
      << "no error page, and no end of it, in between";
  EXPECT_FALSE(shows("buttons", "Try again"));

  server.on("/", HTTPTestServer::sending("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 99999\r\n\r\n"
                                         "<title>Half</title>" +
                                         std::string(5000, 'x')));
  click("Reload");
  until("the bar above half a page",
        [](const json& report) { return report["texts"].contains("The rest of this page did not load"); });

  click("Close");
  until("no bar", [this](const json&) { return !shows("buttons", "Try again"); });

  HTTPTestServer dead;
  dead.stop();
  page("/", "With a dead link", linkTo(dead.url("/")));
  click("Reload");
  until("the page", [](const json& report) { return report["title"] == "With a dead link" && !report["spins"]; });
  clickPage();
  click("Back to the page");
  until("it", [this](const json&) { return !shows("buttons", "Try again") && shows("texts", serverName()); });
  page("/", "Reloaded");
  click("Reload");
  until("the page, and not what its link led to", [](const json& report) { return report["title"] == "Reloaded"; });

  const char* const kNeverLoaded = "http://127.0.0.1:22/";  // a page may not speak to services of other kinds
  open(kNeverLoaded);
  until("its name", [&](const json& report) { return report["texts"].contains(kNeverLoaded); });
}

TEST_F(BrowserWindow, NothingInATitlePassesForTheHost) {
  page("/", "\u202Ehttps://bank.example\u2069 \u05E9\u05DC\u05D5\u05DD",
       linkTo("http://user:bank.example@localhost:" + std::to_string(server.port()) + "/never"));
  server.on("/never", HTTPTestServer::staySilent);
  open(at("/"));
  untilEvents({"start", "finish"});
  EXPECT_EQ(seen["windowTitle"], "https://bank.example \u05E9\u05DC\u05D5\u05DD");
  EXPECT_TRUE(shows("texts", "https://bank.example \u05E9\u05DC\u05D5\u05DD"));
  until("the host", [this](const json&) { return shows("texts", serverName()); });
  clickPage();
  untilEvents({"start", "finish", "start"});
  until("the host", [this](const json&) { return shows("texts", serverName()); });
  EXPECT_FALSE(shows("texts", "localhost:" + std::to_string(server.port()))) << "nothing of the next page is there";
}

TEST_F(BrowserWindow, AServerWhoseCertificateNobodyVouchesForIsAFailedLoad) {
  if (!ChildProcess::exists("openssl")) GTEST_SKIP() << "this machine lacks openssl";
  const std::string key = display->folder() / "key.pem";
  const std::string certificate = display->folder() / "certificate.pem";
  ASSERT_TRUE(ChildProcess::output({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                    "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out",
                                    certificate}));
  ChildProcess secure({"openssl", "s_server", "-accept", "127.0.0.1:0", "-key", key, "-cert", certificate, "-www"});
  std::string port;
  while (port.empty()) {
    const auto line = secure.readLine(std::chrono::seconds(20));
    ASSERT_TRUE(line) << "the server has not started";
    if (line->starts_with("ACCEPT")) port = line->substr(line->rfind(':') + 1);
  }
  open("https://127.0.0.1:" + port + "/");
  untilEvents({"start", "fail"});
  EXPECT_TRUE(seen["title"].get<std::string>().empty());
  until("why", [](const json& report) { return report["texts"].dump().find("cannot prove") != std::string::npos; });
}

TEST_F(BrowserWindow, ADeadPageIsSaidToBeDeadAndCanBeReloaded) {
  page("/", "Alive");
  open(at("/"));
  untilEvents({"start", "finish"});
  const pid_t process = webProcess();
  ASSERT_GT(process, 1);
  if (!display->environment().contains("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS")) {
    const auto namespaceOf = [](pid_t of) {
      return std::filesystem::read_symlink("/proc/" + std::to_string(of) + "/ns/pid");
    };
    EXPECT_NE(namespaceOf(process), namespaceOf(getpid())) << "the page must lie in its sandbox";
  }
  kill(process, SIGKILL);
  untilEvents({"start", "finish", "fail"});
  until("the notice", [](const json& report) { return report["texts"].contains("This page has stopped working"); });
  EXPECT_EQ(seen["title"], "Alive");
  click("Reload");
  untilEvents({"start", "finish", "fail", "start", "finish"});
  until("no notice", [](const json& report) { return !report["texts"].contains("This page has stopped working"); });
}

TEST_F(BrowserWindow, KeepsNothingOfAPageWhenItsScreenHasGoneUnlessTheHostWantsIt) {
  const auto setCookie = [this](const char* name) {
    server.on("/", HTTPTestServer::answering(
                       200, std::string("<title>") + name + "</title>",
                       std::string("Content-Type: text/html\r\nSet-Cookie: ") + name + "=1; Max-Age=9999\r\n"));
  };
  const std::vector<std::string> keeping{"--keep=" + (display->folder() / "kept").string()};
  setCookie("passing");
  open(at("/"));
  untilFinished(1);
  click("Reload");
  untilFinished(2);
  setCookie("kept");
  for (int i = 0; i < 2; ++i) {
    open(at("/"), keeping);
    untilFinished(1);
    click("Close the window");
    EXPECT_EQ(host->exitCode(std::chrono::seconds(15)), 0);
  }
  std::vector<std::string> cookies;
  for (const auto& request : server.requests()) {
    if (request.target == "/") cookies.push_back(request.header("cookie"));
  }
  EXPECT_THAT(cookies, ElementsAre("", "passing=1", "", "kept=1"));
}

TEST_F(BrowserWindow, FitsATelephoneAndADesktopInTheLightAndInTheDark) {
  if (!ChildProcess::exists("import")) GTEST_SKIP() << "this machine lacks imagemagick, which takes the pictures";
  struct Screen {
    int width, height;
  };
  page("/article", "Harbours of the Baltic Sea", kArticle);
  page("/", "Harbours", linkTo("/article"));
  const std::filesystem::path folder = ZRCORE_PICTURES;
  for (const Screen screen : {Screen{360, 720}, Screen{1024, 768}}) {
    for (const bool isDark : {false, true}) {
      const std::string size = std::to_string(screen.width) + 'x' + std::to_string(screen.height);
      SCOPED_TRACE(size);
      const std::string name = "browser-" + size + (isDark ? "-dark" : "-light");
      const auto take = [&](const std::string& what) {
        untilPainted();
        const auto file = folder / (name + what + ".png");
        ASSERT_TRUE(display->takePicture(file, screen.width, screen.height));
        // The bar at the bottom, between its buttons.
        const auto brightness = ChildProcess::output({"convert", file, "-gravity", "south", "-crop", "40x8+20+12",
                                                      "-colorspace", "gray", "-format", "%[fx:mean]", "info:"});
        ASSERT_TRUE(brightness);
        if (isDark) {
          EXPECT_LT(std::stod(*brightness), 0.4) << file;
        } else if (what.empty()) {
          EXPECT_GT(std::stod(*brightness), 0.6) << file;
        }
      };
      open(at("/"),
           isDark ? std::vector<std::string>{"--dark", "--size=" + size} : std::vector<std::string>{"--size=" + size});
      untilFinished(1);
      EXPECT_NEAR(seen["width"].get<int>(), screen.width, 12) << "no part may need more";
      clickPage();
      untilFinished(2);
      take("");
      click("Share");
      until("the menu", [](const json& report) { return report["buttons"].contains("Email URL"); });
      take("-share");
      click("Email URL");
      until("the alert", [](const json& report) { return report["buttons"].contains("OK"); });
      take("-alert");
      click("OK");
      kill(webProcess(), SIGKILL);
      until("the notice", [](const json& report) { return report["texts"].contains("This page has stopped working"); });
      take("-stopped");
    }
  }
}

}  // namespace
