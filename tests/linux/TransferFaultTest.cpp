// SPDX-License-Identifier: Apache-2.0
// What no server on the loopback interface can be made to do.
#include <gmock/gmock.h>

#include <cerrno>

#include "http/CurlWords.h"

using testing::HasSubstr;

namespace {

TEST(TransferFault, ASystemWithoutCertificatesIsNoServersFault) {
  const std::string text = policy::transferFault({.failure = policy::TransferFailure::noCertificates,
                                                  .destination = destinationOf("https://maps.example")})
                               .localizedDescription();
  EXPECT_THAT(text, HasSubstr("install the package ca-certificates"));
  EXPECT_THAT(text, Not(HasSubstr("try again")));
}

TEST(TransferFault, NamesTheFaultsThatNeedAnotherNetwork) {
  struct Row {
    CURLcode code;
    int systemError;
    long expected;
  };
  for (const Row& row : {Row{CURLE_COULDNT_RESOLVE_HOST, 0, NSURLErrorCannotFindHost},
                         Row{CURLE_COULDNT_CONNECT, ENETUNREACH, NSURLErrorNotConnectedToInternet},
                         Row{CURLE_COULDNT_CONNECT, EHOSTUNREACH, NSURLErrorCannotConnectToHost},
                         Row{CURLE_OPERATION_TIMEDOUT, 0, NSURLErrorTimedOut},
                         Row{CURLE_HTTP2_STREAM, 0, NSURLErrorNetworkConnectionLost},
                         Row{CURLE_PEER_FAILED_VERIFICATION, 0, NSURLErrorServerCertificateUntrusted},
                         Row{CURLE_SSL_CACERT_BADFILE, 0, NSURLErrorSecureConnectionFailed},
                         Row{CURLE_OUT_OF_MEMORY, 0, NSURLErrorUnknown}}) {
    const NSError error =
        policy::transferFault({.failure = failureOf(row.code),
                               .systemError = row.systemError,
                               .destination = destinationOf("https://me:secret@Maps.example:8443/a?key=k"),
                               .detail = "details"});
    EXPECT_EQ(error.code, row.expected);
    EXPECT_THAT(error.localizedDescription(), HasSubstr("maps.example:8443"));
    EXPECT_THAT(error.localizedDescription(), HasSubstr("(details)"));
    EXPECT_THAT(error.localizedDescription(), Not(HasSubstr("secret")));
  }
}

}  // namespace
