// korvana-cli nettime and mp3towav: their output lines and exit statuses.
// nettime runs without --set only: tests never set the host's clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/commands.h"
#include "temp_folder.h"
#include "udp_peer.h"

namespace korvana {
namespace {

using testing::TempFolder;
using testing::UdpPeer;

struct CliResult {
  int status;
  std::string out, err;
};

// Runs any command with the shared signature and captures its status and both streams.
CliResult RunCli(int (*command)(const cli::Args&, std::ostream&, std::ostream&),
              const cli::Args& args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

// Runs nettime against a server on loopback that answers once with the
// Time Protocol value `secondsSince1900`.
CliResult AskServerAnswering(uint32_t secondsSince1900) {
  // Port 0 lets the system pick a free port on loopback; the test reads it back with server.port()
  // and passes it to the command.
  UdpPeer server(0x7F000001u, 0);
  EXPECT_TRUE(server.bound());
  // Replies once to whoever sent the first request; if Receive gives up, the thread ends without
  // an answer, so the join below still returns.
  std::thread answer([&server, secondsSince1900] {
    std::vector<uint8_t> request;
    uint32_t client = 0;
    uint16_t clientPort = 0;
    if (server.Receive(5000, &request, &client, &clientPort)) {
      server.Send(client, clientPort, testing::TimeAnswer(secondsSince1900));
    }
  });
  TempFolder folder;
  // Host0 is empty and Host1 is loopback, so the command must pass over an empty host entry and
  // reach the next one.
  const std::string ini =
      folder.Write("k.ini", "[Time Servers]\r\nHostTimeout=1000\r\nHost0=\r\nHost1=127.0.0.1\r\n");
  CliResult r =
      RunCli(cli::RunNetTimeCommand, {"--ini", ini, "--port", std::to_string(server.port())});
  // The command has returned before the join, and the join comes before `server`, which the thread
  // holds by reference, leaves scope.
  answer.join();
  return r;
}

TEST(NetTimeCommand, PrintsTheReportAndTheDriftOfTheFirstAnswer) {
  // 2090-01-01 00:00 UTC: 3786912000 s after 1970, in era 1 of the count
  // from 1900 (3786912000 + 2208988800 - 2^32).
  const CliResult r = AskServerAnswering(1700933504u);
  EXPECT_EQ(r.status, 0) << r.err;
  // The server's time on this computer's local clock.
  const std::string head = "Host Address : 127.0.0.1\nNet Time :  ";
  ASSERT_EQ(r.out.substr(0, head.size()), head) << r.out;
  const std::string date = r.out.substr(head.size(), 10);
  // The date is shown on this computer's local clock, so the zone of the host running the test can
  // put it on either side of midnight.
  EXPECT_TRUE(date == "01/01/2090" || date == "31/12/2089") << r.out;
  EXPECT_NE(r.out.find("\nPC  Time :  "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nYour PC's clock has  -"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nDrift: -"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" s\nMeasured drift: -"), std::string::npos) << r.out;
  // Without --set the clock is left alone, so no correction line may appear.
  EXPECT_EQ(r.out.find("Clock corrected"), std::string::npos) << r.out;
}

TEST(NetTimeCommand, RefusedAnswerIsNamedWithItsReason) {
  // A time before the build date is refused: status 1, the server named twice, the reason, and
  // nothing on standard output.
  const CliResult r = AskServerAnswering(3913056000u);  // 2024-01-01: before this build
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Answer from 127.0.0.1 (127.0.0.1) refused: its time is before this program "
                   "was built\n");
}

struct CliCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string err;  // expected start of the error output
};

TEST(NetTimeCommand, NoServerAndBadUsage) {
  TempFolder folder;
  const std::string none = folder.Write("none.ini", "[Time Servers]\r\nHostTimeout=0\r\n");
  const std::string silent =
      folder.Write("silent.ini", "[Time Servers]\r\nHostTimeout=200\r\nHost0=127.0.0.1\r\n");
  // Bound but never read, so a request sent to its port goes unanswered until the command's
  // timeout.
  UdpPeer quiet(0x7F000001u, 0);  // takes the request and never answers
  const CliCase cases[] = {
      {"no_host_keys", {"--ini", none}, 1, "No response from any server !\n"},
      {"silent_host", {"--ini", silent, "--port", std::to_string(quiet.port())}, 1,
       "No response from any server !\n"},
      {"bad_port", {"--ini", none, "--port", "70000"}, 2, "korvana-cli nettime: bad value"},
      {"stray_argument", {"now"}, 2, "korvana-cli nettime: unexpected argument 'now'"},
      {"unknown_option", {"--lat", "21"}, 2, "korvana-cli nettime: unknown option --lat"},
      {"named_ini_missing", {"--ini", folder.File("missing.ini")}, 1,
       "korvana-cli nettime: cannot read the settings file"},
  };
  for (const CliCase& c : cases) {
    const CliResult r = RunCli(cli::RunNetTimeCommand, c.args);
    EXPECT_EQ(r.status, c.status) << c.name;
    // Only the start of the error text is compared, so messages with a variable tail still match.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.name << ": " << r.err;
  }
}

TEST(Mp3ToWavCommand, ConvertsAndReportsFailuresWithCaptionAndText) {
  TempFolder folder;
  // KORVANA_TEST_DATA_DIR comes from the build, so the path is the same wherever the test is run
  // from.
  const std::string mp3 = std::string(KORVANA_TEST_DATA_DIR) + "/mp3/mpeg1_joint_128k_44100.mp3";
  // An empty tag and no frame behind it.
  const std::string tagged = folder.Write("tagged.mp3", std::string("ID3\x03\0\0\0\0\0\0", 10));
  const CliCase cases[] = {
      {"converts", {mp3, folder.File("out.wav")}, 0, ""},
      {"invalid_format", {tagged, folder.File("t.wav")}, 1,
       "MP3toWAV: Invalid MP3 format (file '" + tagged + "')\n"},
      {"same_file",
       {tagged, tagged},
       1,
       "Error Opening Output File: INPUT & OUTPUT files must be different... (file '" + tagged +
           "')\n"},
      {"one_argument", {mp3}, 2, "korvana-cli mp3towav: usage"},
  };
  for (const CliCase& c : cases) {
    const CliResult r = RunCli(cli::RunMp3ToWavCommand, c.args);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.name << ": " << r.err;
    // A successful conversion must print nothing at all on the error stream, not only start with
    // "".
    if (c.status == 0) {
      EXPECT_TRUE(r.err.empty()) << c.name;
    }
  }
  // Checked after the loop, once the converts case has written out.wav; the size is tied to the
  // input's size.
  EXPECT_EQ(testing::ReadBytes(folder.File("out.wav")).size(),
            testing::ReadBytes(mp3).size() + 70);
  // A failed conversion must leave no output file behind.
  EXPECT_FALSE(std::filesystem::exists(folder.File("t.wav")));
}

}  // namespace
}  // namespace korvana
