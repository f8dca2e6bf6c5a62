#include "form/result_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(FitResultLine, SmallerUntilTheWholeLineFitsThenCutAtTheFloor)
{
    // A line 10 pixels wide for every pixel of text size, in a field with
    // `room` pixels for text at 12 pixels.
    const auto tenPerPixel = [](int size) { return 10.0 * size; };
    const struct {
        double room;
        int size;
        int floor;
        ResultFit fit;
    } cases[] = {
        {130, 12, 9, {12, false}},  // fits as it is
        {120, 12, 9, {12, false}},  // exactly
        {119, 12, 9, {11, false}},
        {95, 12, 9, {9, false}},
        {89, 12, 9, {9, true}},     // past the floor: cut
        {60, 8, 9, {8, true}},      // a field already below the floor keeps its size
        {400, 36, 27, {36, false}},
        {300, 36, 27, {30, false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fitResultLine(tenPerPixel, c.room, c.size, c.floor), c.fit) << c.room << " at " << c.size;
}

}  // namespace
