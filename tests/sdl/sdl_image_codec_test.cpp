/*
 * Checks the SDL image codec by encoding generated pictures and decoding them again. PNG must give
 * back identical bytes, while JPEG may differ slightly and must shrink at lower quality. The last
 * test feeds it malformed data, an oversized header and textures without proper pixels, and
 * expects an empty result each time.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_image_codec.h"

using namespace mossle;

namespace {
// A soft gradient with a hard-edged block and varied alpha: what a photo of the sill looks like to a codec.
Texture Picture(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = t.Pixel(x, y);
            // Whole-number division sets the edges: at 37 x 21 the block covers x 13 to 17 and y 8
            // to 9.
            bool block = x > w / 3 && x < w / 2 && y > h / 3 && y < h / 2;
            // Runs from 0 at the left edge to 255 at the right. Width and height must be at least
            // 2, as a size of 1 would divide by zero.
            p[0] = static_cast<uint8_t>(block ? 240 : x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(block ? 30 : y * 255 / (h - 1));
            p[2] = static_cast<uint8_t>(block ? 60 : 128);
            p[3] = static_cast<uint8_t>((x + y) % 7 == 0 ? 100 : 255);
        }
    return t;
}
}  // namespace

TEST(SdlImageCodec, PngRoundTripsExactly) {
    SdlImageCodec codec;
    Texture original = Picture(37, 21);  // odd sizes catch row-pitch mistakes
    std::string error;
    auto png = codec.Encode(original, ImageFormat::Png, 90, &error);
    ASSERT_TRUE(png) << error;
    // A PNG file starts with one non-text byte, and the three letters follow it.
    EXPECT_EQ(png->substr(1, 3), "PNG");
    auto back = codec.Decode(*png, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 21);
    EXPECT_EQ(back->rgba, original.rgba);
}

TEST(SdlImageCodec, JpegRoundTripsCloselyAndQualityMatters) {
    SdlImageCodec codec;
    Texture original = Picture(64, 48);
    // JPEG stores no alpha, so the picture is made opaque first; otherwise the varied alpha would
    // count as coding error.
    for (int i = 3; i < static_cast<int>(original.rgba.size()); i += 4) original.rgba[static_cast<size_t>(i)] = 255;
    auto high = codec.Encode(original, ImageFormat::Jpeg, 90);
    auto low = codec.Encode(original, ImageFormat::Jpeg, 10);
    ASSERT_TRUE(high && low);
    // JPEG data begins with the bytes FF D8. The cast is needed because a plain char may be signed
    // and would then compare as negative.
    EXPECT_EQ(static_cast<unsigned char>((*high)[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>((*high)[1]), 0xD8);
    EXPECT_LT(low->size(), high->size());
    auto back = codec.Decode(*high);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, 64);
    ASSERT_EQ(back->height, 48);
    double error = 0;
    for (size_t i = 0; i < original.rgba.size(); ++i) error += std::abs(original.rgba[i] - back->rgba[i]);
    EXPECT_LT(error / static_cast<double>(original.rgba.size()), 4.0);  // mean error per channel
    EXPECT_EQ(back->rgba[3], 255);
}

TEST(SdlImageCodec, RefusesWhatItCannotCode) {
    SdlImageCodec codec;
    std::string error;
    EXPECT_FALSE(codec.Decode("definitely not a picture", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(codec.Decode(""));
    // A PNG whose header claims 16000 x 16000 pixels is refused before anything is allocated.
    Texture small(2, 2);
    auto png = codec.Encode(small, ImageFormat::Png, 90);
    ASSERT_TRUE(png);
    std::string huge = *png;
    // In a PNG the width starts at byte 16 and the height at byte 20, each as four bytes with the
    // highest first: 0x3E80 is 62 * 256 + 128 = 16000.
    for (size_t at : {size_t{16}, size_t{20}}) {
        huge[at] = 0; huge[at + 1] = 0; huge[at + 2] = 0x3E; huge[at + 3] = static_cast<char>(0x80);  // 16000
    }
    EXPECT_FALSE(codec.Decode(huge, &error));
    EXPECT_NE(error.find("16000 x 16000"), std::string::npos) << error;
    Texture broken(4, 4);
    // A 4 x 4 picture needs 4 * 4 * 4 = 64 bytes, so encoding these 10 as they stand would read
    // past the end.
    broken.rgba.resize(10);
    EXPECT_FALSE(codec.Encode(broken, ImageFormat::Png, 90, &error));
    EXPECT_FALSE(codec.Encode(Texture(), ImageFormat::Jpeg));
}
