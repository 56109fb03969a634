// SPDX-License-Identifier: Apache-2.0
// What a screen of the web decides: what it reports of a load, where an address goes, how a mail is handed over.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include <policy/web/MailtoAddress.h>
#include <policy/web/WebLoadReports.h>
#include <policy/web/WebNavigation.h>
#include <policy/web/WebText.h>

using policy::WebNavigation;
using policy::WebNavigationDecision;
using testing::ElementsAre;

namespace {

class WebLoadReports : public testing::Test {
 protected:
  std::vector<std::string> heard;
  policy::WebLoadReports reports{{[this] { heard.emplace_back("start"); }, [this] { heard.emplace_back("finish"); },
                                  [this] { heard.emplace_back("title?"); }}};
  std::function<void()> fail = [this] { heard.emplace_back("fail"); };
};

TEST_F(WebLoadReports, TheFinishAfterAFailureIsSwallowed) {
  reports.started();
  reports.failed(fail);
  reports.finished();
  reports.failed(fail);
  EXPECT_THAT(heard, ElementsAre("start", "fail"));
  reports.started();
  reports.finished();
  reports.titleIsKnown(reports.load());
  EXPECT_THAT(heard, ElementsAre("start", "fail", "start", "title?", "finish"));
}

TEST_F(WebLoadReports, ALoadThatOvertakesATitleIsToldAfterTheFinish) {
  reports.started();
  reports.finished();
  const unsigned first = reports.load();
  reports.started();
  EXPECT_THAT(heard, ElementsAre("start", "title?", "finish", "start"));
  reports.titleIsKnown(first);
  reports.finished();
  reports.titleIsKnown(first);
  EXPECT_THAT(heard, ElementsAre("start", "title?", "finish", "start", "title?")) << "an old title ends no new load";
}

TEST_F(WebLoadReports, TheTitleComesBeforeTheFinishAndAMoveWithinThePageAfterIt) {
  reports.started();
  reports.movedWithinPage();
  reports.finished();
  reports.movedWithinPage();
  EXPECT_THAT(heard, ElementsAre("start", "title?")) << "the end of the load will tell of the moves";
  reports.titleIsKnown(reports.load());
  reports.titleIsKnown(reports.load());
  reports.movedWithinPage();
  reports.movedWithinPage();
  reports.titleIsKnown(reports.load());
  EXPECT_THAT(heard, ElementsAre("start", "title?", "finish", "title?", "start", "finish"));
  reports.started();
  reports.failed(fail);
  reports.movedWithinPage();
  EXPECT_EQ(heard.back(), "fail") << "and that changes nothing until the next load";
}

TEST_F(WebLoadReports, ADeadEngineEndsWhateverItWasDoing) {
  reports.died(fail);
  reports.started();
  reports.finished();
  reports.died(fail);
  reports.titleIsKnown(reports.load());
  EXPECT_THAT(heard, ElementsAre("fail", "start", "title?", "fail"));
}

TEST(WebNavigationTest, AddressesGoWhereTheyBelong) {
  using enum WebNavigation::Purpose;
  using enum WebNavigationDecision;
  struct Row {
    const char* address;
    WebNavigation::Purpose purpose;
    bool isUsersWish;
    WebNavigationDecision decision;
  };
  const Row rows[] = {
      {"http://site/", page, false, load},
      {"HTTPS://site/", page, false, load},
      {"about:blank", page, false, load},
      {"mailto:a@b", page, true, openOutside},
      {"mailto:a@b", page, false, refuse},
      {"http://site/", window, true, openOutside},
      {"http://site/", window, false, refuse},
      {"http://site/file.zip", download, true, openOutside},
      {"about:blank", window, true, refuse},
      {"file:///etc/passwd", page, true, refuse},
      {"FILE:///etc/passwd", window, true, refuse},
      {"javascript:alert(1)", window, true, refuse},
      {"data:text/html,x", page, true, refuse},
      {"blob:http://site/1", download, true, refuse},
      {"/relative", page, true, refuse},
      {"", page, true, refuse},
      {":", window, true, refuse},
      {"-bad scheme:x", window, true, refuse},
      {"ssh://-oProxyCommand=touch%20x/", page, true, askFirst},
      {"SMB://host/share", window, true, askFirst},
      {"web+x-9.y:http://site/", page, true, askFirst},
      {"ssh://host/", page, false, refuse},
  };
  const policy::WebSchemes schemes{{"http", "https", "about"}, {"http", "https", "mailto"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    EXPECT_EQ(policy::decide({row.address, row.purpose, row.isUsersWish}, schemes), row.decision);
  }
  EXPECT_EQ(policy::decide({"https://site/", page, true}, {{"http"}, {"https"}}), openOutside) << "as the host chose";
  EXPECT_EQ(policy::decide({"https://site/", window, true}, {{"https"}, {}}), askFirst);
}

TEST(WebTextTest, ATitleIsOneLineThatTurnsNothingRound) {
  const std::pair<const char*, const char*> rows[] = {
      {"Tom & <b>", "Tom & <b>"},
      {"\u202Ehttps://bank.example", "https://bank.example"},
      {"\u2066a\u2069\u202Ab\u202C", "ab"},
      {"one\ntwo\tthree\u2028four\u0085five\x7F", "one two three four five "},
      {"\u05E9\u05DC\u05D5\u05DD \u200F\u2026 \u2065", "\u05E9\u05DC\u05D5\u05DD \u200F\u2026 \u2065"},
      {"012345678901234567890123456789012345678\u00E9", "012345678901234567890123456789012345678…"},
      {"a\xE2\x80", "a  "},
      {"a\xE2\x80\u2066\xAE", "a   "},  // what is left out joins no bytes
  };
  for (const auto& [text, shown] : rows) EXPECT_EQ(policy::shownText(text, 40), shown);
}

TEST(WebTextTest, TheHostIsTheOneThatThePageCameFrom) {
  const std::pair<const char*, const char*> rows[] = {
      {"https://example.org/a?b#c", "example.org"},
      {"http://example.org:8080", "example.org:8080"},
      {"https://bank.example@evil.example/", "evil.example"},
      {"https://bank.example:443@evil.example?@bank.example", "evil.example"},
      {"https://evil.example\\@bank.example/", "evil.example"},
      {"http://[::1]:80/", "[::1]:80"},
      {"about:blank", "about:blank"},
      {"about:blank#https://bank.example/", "about:blank"},
      {"https:///", "https:///"},
      {"", ""},
  };
  for (const auto& [address, host] : rows) EXPECT_EQ(policy::shownHost(address), host) << address;
}

TEST(MailtoAddressTest, EscapesWhatIsNotUnreservedAndKeepsLinesApart) {
  EXPECT_EQ(policy::mailtoAddress("", ""), "mailto:?subject=&body=");
  EXPECT_EQ(policy::mailtoAddress("a&b=c?%\xC3\xA4", "http://h/?q=1#x"),
            "mailto:?subject=a%26b%3Dc%3F%25%C3%A4&body=http%3A%2F%2Fh%2F%3Fq%3D1%23x");
  EXPECT_EQ(policy::mailtoAddress("one\r\ntwo\nthree\x01", "1\n2\r3\r\n"),
            "mailto:?subject=one%20two%20three&body=1%0D%0A2%0D%0A3%0D%0A")
      << "a subject cannot bring headers of its own";
}

TEST(MailtoAddressTest, CutsBetweenCharacters) {
  std::string subject;
  for (int i = 0; i < 300; ++i) subject += "\xC3\xA4";
  const std::string address = policy::mailtoAddress(subject, std::string(20000, 'x'));
  EXPECT_EQ(address.size(), std::string("mailto:?subject=&body=").size() + 200 * 6 + 10000);
}

}  // namespace
