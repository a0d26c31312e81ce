/*
 * Pins the exact pixels drawn for shape names such as "shape:ring,d=65,t=40". Each name in a fixed
 * table is turned into a sprite, its texture is reduced to one 64-bit number, and that number must
 * equal the stored one. A changed size or a single changed byte fails the row, so an intended
 * change in drawing needs new numbers in the table.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/render/shape_sprites.h"

namespace mossle {
namespace {

uint64_t Fingerprint(const Texture& tex) {
    // Every stored fingerprint depends on this start value, the multiplier and the mixing order;
    // altering one of them invalidates the whole table.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
    // The size goes in first, to tell equal bytes laid out as 2 x 8 and 4 x 4 apart. Shifting
    // takes the low byte first whatever the host's byte order: 920 is 0x398 and mixes as 0x98,
    // 0x03, 0, 0.
    for (int v : {tex.width, tex.height})
        for (int i = 0; i < 4; ++i) mix(static_cast<uint8_t>(v >> (8 * i)));
    for (uint8_t b : tex.rgba) mix(b);
    return h;
}

// The pixels of these shapes as they have always been drawn: the panels, dots and stars the game
// shows, and the corners of the little language (outlines thicker than the corner or the panel, odd
// and one-pixel sizes, rings thicker than their radius, stars of few and many points).
TEST(ShapeSprites, PixelsStayAsTheyWere) {
    // Names are not hashed: the 1 x 1 panel and the circle of diameter 1 share one value.
    const struct { const char* name; uint64_t fingerprint; } kShapes[] = {
        {"shape:panel,w=920,h=200,r=28,c=#FFFFFF", 0x416408093cfe103eull},
        {"shape:panel,w=556,h=165,r=18", 0x226099632dead4b0ull},
        {"shape:panel,w=96,h=96,r=210", 0x234c3fed70494963ull},
        {"shape:panel,w=97,h=31,r=0,c=#F6A94C", 0x2ece84f6f9f255c9ull},
        {"shape:panel,w=120,h=80,r=24,t=6,c=#9A6B47", 0xa4aec8b33ce68f2bull},
        {"shape:panel,w=60,h=40,r=4,t=12", 0x89bc43ee6af94e67ull},
        {"shape:panel,w=40,h=40,r=10,t=25", 0xff6dc783a0d71ef3ull},
        {"shape:panel,w=33,h=17,r=7.5,t=2.5", 0x4a0a3c0a91be967eull},
        {"shape:panel,w=1,h=1", 0x9010811018ebc51full},
        {"shape:panel,w=26,h=460,r=8,c=#9A6B47", 0xbfea04b3a28661aaull},
        {"shape:bar,w=420,h=32", 0x884f24fb52ec369cull},
        {"shape:bar,w=10,h=61", 0x69a8dfa95ec2340cull},
        {"shape:rect,w=14,h=420,c=#9A6B47", 0x2edaaf6caed0637eull},
        {"shape:circle,d=256,c=#FFFFFF", 0x80787870e61ccb43ull},
        {"shape:circle,d=63,c=#DEAC8B", 0x9a66b6fbe383bd93ull},
        {"shape:circle,d=1", 0x9010811018ebc51full},
        {"shape:circle,d=2", 0x01aca6adb47eaf13ull},
        {"shape:ring,d=220,t=12,c=#FFD633", 0x2f24fde1c7c9a553ull},
        {"shape:ring,d=65,t=40", 0x7b3f759f0fb63b3full},
        {"shape:ring,d=90,t=0.5", 0x347551ff1a828e33ull},
        {"shape:star,d=256,n=12,i=0.7", 0x54b2bd5f484c74a3ull},
        {"shape:star,d=48,c=#FFF3B0", 0x9cc3ad5ffdc0834bull},
        {"shape:star,d=99,n=3,i=1", 0xdccfcba470d6acffull},
        {"shape:star,d=301,n=32,i=0.1", 0xd3aea02c0e05132bull},
        {"shape:glow,d=300,c=#FFE08A", 0x8a121fb2c243f7b3ull},
        {"shape:glow,d=77", 0x58853e3727cffbdfull},
        {"shape:glow,d=1", 0x9010411018eb585full},
        {"shape:gradient,w=110,h=108,top=#9ED4F0,bottom=#FCEBCF", 0x8669866647628a85ull},
        {"shape:heart,d=96,c=#FF6680", 0x8be5155a1e49b8d7ull},
        {"shape:drop,d=40,c=#7CC6F2", 0x230169b93076c603ull},
    };
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // An empty result ends the test before the dereference below, while a wrong fingerprint is
        // recorded and the loop goes on.
        std::optional<Sprite> made = MakeShapeSprite(shape.name);
        ASSERT_TRUE(made);
        EXPECT_EQ(Fingerprint(*made->texture), shape.fingerprint);
    }
}

}  // namespace
}  // namespace mossle
