/*
 * Runs local notifications against a clock the test moves and a poster that notes what it is
 * given. Schedule records, and PostDue hands what is due by that clock to the poster, so nothing
 * appears until PostDue is called.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/services/local_notifications.h"

using namespace mossle;

namespace {

// Kept outside the poster, which the notifications own, so the test can still read the titles and
// switch the service off.
struct Shown {
    std::vector<std::string> titles;
    bool serviceAnswers = true;
};

class FakePoster final : public NotificationPoster {
public:
    explicit FakePoster(Shown& shown) : shown_(shown) {}
    bool Post(const std::string& title, const std::string&) override {
        if (!shown_.serviceAnswers) return false;
        shown_.titles.push_back(title);
        return true;
    }

private:
    Shown& shown_;
};

struct Desk {
    Shown shown;
    double now = 1000;
    Logger log;
    // Declared last: it is built from shown and log and reads now through this, so a Desk must
    // stay where it is made.
    LocalNotifications notifications{std::make_unique<FakePoster>(shown), &log, [this] { return now; }};
};

int LinesWith(Logger& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.RecentLines(100)) n += line.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST(LocalNotifications, EachIsShownOnceWhenDueAndCancellingDropsThoseWaiting) {
    Desk s;
    s.notifications.Schedule("water", "d", 60);
    s.notifications.Schedule("acorn", "d", 300);
    s.notifications.PostDue();
    EXPECT_TRUE(s.shown.titles.empty());
    s.now += 60;
    s.notifications.PostDue();
    s.notifications.PostDue();
    EXPECT_EQ(s.shown.titles, std::vector<std::string>{"water"});
    s.notifications.CancelAll();
    // 2060 is past the 1300 at which the acorn was due, so only the cancelling holds it back.
    s.now += 1000;
    s.notifications.PostDue();
    EXPECT_EQ(s.shown.titles, std::vector<std::string>{"water"});
    EXPECT_TRUE(s.notifications.scheduled().empty());
}

TEST(LocalNotifications, WithoutAServiceOneLineIsLoggedAndNothingMoreIsTried) {
    Desk s;
    s.shown.serviceAnswers = false;
    s.notifications.Schedule("water", "d", 0);
    s.notifications.Schedule("acorn", "d", 0);
    s.notifications.PostDue();
    s.shown.serviceAnswers = true;  // not asked again: the first refusal settles it
    s.notifications.Schedule("later", "d", 0);
    s.notifications.PostDue();
    EXPECT_TRUE(s.shown.titles.empty());
    EXPECT_EQ(LinesWith(s.log, "no desktop notification service"), 1);
    EXPECT_EQ(s.notifications.scheduled().size(), 3u);  // still recorded for the game to see
}
