#include <gtest/gtest.h>

#include "platform/text_format.h"

using namespace mossle;

TEST(Format, FillsPlacesRepeatedOutOfOrderAndLeavesMissingOnesVisible) {
    struct Case {
        std::string got;
        const char* expected;
    };
    const Case cases[] = {
        {Format("{0} >> {1}", 20, 25), "20 >> 25"},
        {Format("{1} then {0}", "water", "hearts"), "hearts then water"},
        {Format("{0}, {0} and {0}", "bee"), "bee, bee and bee"},
        {Format("Catch {0} bees in {1}", 3), "Catch 3 bees in {1}"},  // a missing value shows its place
        {Format("{0}H:{1:00}M", 2, 5), "2H:05M"},
        {Format("{0:00}:{1:00}", 0, 59), "00:59"},
        {Format("{0:00}", 123), "123"},  // a format never cuts digits
        {Format("{0:00}", -3), "-03"},
        {Format("{0:0}", 4.6), "5"},  // a fraction under a whole format rounds
        {Format("{0:0.0}", 0.15f), "0.2"},  // the float is just above 0.15
        {Format("{0}", 0.15f), "0.15"},  // a fraction without a format is written in its shortest form
        {Format("{0}", 5.0), "5"},
        {Format("{{0}} is {0}", 7), "{0} is 7"},
        {Format("{x} {} {0", 1), "{x} {} {0"},  // malformed places stay as written
        {Format("{0:abc}", 9), "9"},            // an unknown format writes the value plainly
        {Format("{99999999999999999999}", 1), "{99999999999999999999}"},
        {Format("Sticker:{0}/{1}", 2, 4), "Sticker:2/4"},
        {Format("Ça fait {0} 🌱", "trois"), "Ça fait trois 🌱"},
        {Format("no places", 1, 2), "no places"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}
