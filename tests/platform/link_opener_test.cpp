/*
 * Checks which addresses are handed to an external program, how mail drafts are encoded, and what
 * is reported when the program cannot start. The first cases use a launcher that only records
 * argument lists, so nothing opens on the machine running them. The later ones use the spawning
 * launcher with a chosen program name, which shows what really arrives in another process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/log.h"
#include "platform/services/link_opener.h"
#include "platform/services/process_launcher.h"

using namespace mossle;

TEST(LinkOpener, OpensOnlyWebAndMailAddresses) {
    struct Case { const char* url; bool allowed; };
    // The scheme is matched without regard to case, and something must follow it: a host for web
    // addresses, a recipient for mail. Spaces and line breaks are refused anywhere in the address,
    // and so is text before the scheme.
    for (auto c : {Case{"https://mossle.example/page?x=1", true}, Case{"http://mossle.example", true},
                   Case{"HTTPS://Mossle.example/", true}, Case{"mailto:hello@mossle.example", true},
                   Case{"file:///etc/passwd", false}, Case{"/home/player", false}, Case{"javascript:alert(1)", false},
                   Case{"https:", false}, Case{"https:///nohost", false}, Case{"https//x", false},
                   Case{"mailto:", false}, Case{"https://a.example/ b", false}, Case{"https://a.example/\nb", false},
                   Case{"-https://a.example", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        // A fresh launcher and log for each address keep an earlier refusal from satisfying a
        // later check.
        RecordingProcessLauncher launcher;
        Logger log;
        LinkOpener opener(launcher, log);
        EXPECT_EQ(opener.OpenURL(c.url), c.allowed);
        if (c.allowed) {
            ASSERT_EQ(launcher.launches.size(), 1u);
            // The address travels as one separate argument, spelled as it was given, capitals
            // included.
            EXPECT_EQ(launcher.launches[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launcher.launches.empty());
            EXPECT_TRUE(log.Contains("refused"));
        }
    }
}

TEST(LinkOpener, AMailDraftIsPercentEncodedSoNoPartAddsFields) {
    EXPECT_EQ(LinkOpener::BuildMailto("dev@mossle.example", "Hello Leafkin", ""),
              "mailto:dev@mossle.example?subject=Hello%20Leafkin&body=");
    // In the recipient, ? and = become %3F and %3D while @ stays. The & in the subject becomes
    // %26, the line break %0A, and É its two UTF-8 bytes. The draft therefore keeps exactly the
    // two fields, subject and body.
    EXPECT_EQ(LinkOpener::BuildMailto("a@b.example?cc=x@evil.example", "x&bcc=y", "line 1\nÉ"),
              "mailto:a@b.example%3Fcc%3Dx@evil.example?subject=x%26bcc%3Dy&body=line%201%0A%C3%89");
    RecordingProcessLauncher launcher;
    Logger log;
    LinkOpener opener(launcher, log);
    EXPECT_TRUE(opener.OpenMailDraft("dev@mossle.example", "Hi", "a b"));
    EXPECT_EQ(launcher.launches.at(0).at(1), "mailto:dev@mossle.example?subject=Hi&body=a%20b");
}

TEST(LinkOpener, ShellMetacharactersReachNoShell) {
    auto dir = std::filesystem::temp_directory_path() / ("mossle-link-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto marker = dir / "touched";
    auto out = dir / "out.txt";
    // ${IFS} stands where a shell command would need a space, since a real space would get the
    // address refused before launch. Any shell that expanded this text would create the marker
    // file.
    std::string url = "https://x.example/?a=$(touch${IFS}" + marker.string() + ")&b=`touch${IFS}" +
                      marker.string() + "`;touch${IFS}" + marker.string() + "|cat";
    {
        SpawnProcessLauncher launcher(out.string());
        Logger log;
        LinkOpener opener(launcher, log, "echo");  // echo prints its one argument exactly as it got it
        ASSERT_TRUE(opener.OpenURL(url));
        // The output file is read only after echo has ended; an earlier read could find it empty.
        launcher.WaitAll();
    }
    std::ifstream in(out);
    std::stringstream printed;
    printed << in.rdbuf();
    EXPECT_EQ(printed.str(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
    std::filesystem::remove_all(dir);
}

TEST(LinkOpener, AProgramThatCannotStartIsReported) {
    SpawnProcessLauncher launcher;
    Logger log;
    LinkOpener opener(launcher, log, "mossle-no-such-program");
    // The address itself is acceptable here, so the false result comes from the launch.
    EXPECT_FALSE(opener.OpenURL("https://mossle.example"));
    EXPECT_TRUE(log.Contains("cannot start"));
}
