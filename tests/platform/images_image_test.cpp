/*
 * Checks image decoding, PNG encoding, scaling and the Cairo conversion on pictures built in
 * memory. A picture is filled or drawn as a gradient, encoded, in some tests damaged at a known
 * byte offset, and handed to a decoder whose result carries either a picture or an error text.
 * Pixels are four bytes in row order, red first and alpha last, and the tests that index raw bytes
 * depend on that. Lossy or rounded values are compared with a tolerance, opaque PNG pixels
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/images/CairoImage.h"
#include "platform/images/Image.h"

// An independent JPEG encoder for making test input, kept private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace lullen::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Makes an opaque picture whose pixels depend on both coordinates, so swapped or shifted rows
// would show. Both sides must be at least 2, because the ramps divide by w - 1 and h - 1. With w =
// 37, red runs from 0 at x = 0 through 127 at x = 18 to 255 at x = 36.
Image gradient(int w, int h) {
    Image image = Image::filled(w, h, 0, 0, 0, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto* p = image.pixels.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<std::uint8_t>((x + y) % 256);
        }
    }
    return image;
}

// The writer delivers its output in pieces through a callback, which appends them to the vector
// passed as context. JPEG has no transparency, so alpha is dropped.
Bytes jpegOf(const Image& image) {
    Bytes out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<Bytes*>(context);
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, image.width, image.height, 4, image.pixels.data(), 95);
    return out;
}

TEST(ImageCodec, OpaquePngRoundTripsExactly) {
    Image original = gradient(37, 21);
    auto png = encodePng(original);
    ASSERT_TRUE(png.ok()) << png.error;
    ASSERT_GE(png.value->size(), 8u);
    EXPECT_EQ(Bytes(png.value->begin(), png.value->begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    auto decoded = decodeImage(*png.value);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.value->width, 37);
    EXPECT_EQ(decoded.value->height, 21);
    EXPECT_EQ(decoded.value->pixels, original.pixels);
}

TEST(ImageCodec, TransparencySurvivesPng) {
    Image image = Image::filled(4, 4, 200, 100, 50, 255);
    auto* clear = image.pixels.data();  // pixel (0,0): fully transparent
    clear[3] = 0;
    auto* half = image.pixels.data() + 4;  // pixel (1,0): half transparent
    half[3] = 128;
    auto decoded = decodeImage(*encodePng(image).value);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.value->at(0, 0)[3], 0);
    EXPECT_EQ(decoded.value->at(1, 0)[3], 128);
    // Storing colour multiplied by alpha loses a little: 200 at alpha 128 becomes 100, which comes
    // back as 199. The fully transparent pixel's colour is not checked, since that product is 0.
    EXPECT_NEAR(decoded.value->at(1, 0)[0], 200, 2);
    EXPECT_NEAR(decoded.value->at(1, 0)[1], 100, 2);
    EXPECT_EQ(decoded.value->at(3, 3)[0], 200);
    EXPECT_EQ(decoded.value->at(3, 3)[3], 255);
}

TEST(ImageCodec, DecodesJpeg) {
    Image original = Image::filled(16, 8, 30, 160, 220, 255);
    Bytes jpeg = jpegOf(original);
    ASSERT_FALSE(jpeg.empty());
    auto decoded = decodeImage(jpeg);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.value->width, 16);
    EXPECT_EQ(decoded.value->height, 8);
    const std::uint8_t* p = decoded.value->at(5, 5);
    EXPECT_NEAR(p[0], 30, 6);
    EXPECT_NEAR(p[1], 160, 6);
    EXPECT_NEAR(p[2], 220, 6);
    EXPECT_EQ(p[3], 255);
}

// A PNG whose header declares a huge picture (no pixel data behind it).
Bytes hugePngHeader() {
    // Signature, a chunk length of 13 and the IHDR name, to which the loop adds both sides, high
    // byte first: 100000 is 00 01 86 A0. At four bytes a pixel the picture would need 40 GB, so it
    // has to be refused from its header.
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t side : {100000u, 100000u}) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(side >> shift));
    }
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, RGBA, methods, CRC
    return b;
}

TEST(ImageCodec, RefusesBadInputWithAnError) {
    Bytes png = *encodePng(gradient(64, 64)).value;
    Bytes garbage(1000);
    std::srand(7);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(std::rand());
    // Some inputs stop at telling places: 8 bytes are the PNG signature alone, and 33 add the
    // complete IHDR chunk (4 length, 4 name, 13 data, 4 checksum) with no pixel data.
    struct Case {
        const char* label;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", garbage},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}},
        {"signatureOnly", Bytes(png.begin(), png.begin() + 8)},
        {"pngHeaderOnly", Bytes(png.begin(), png.begin() + 33)},
        {"pngTruncated", Bytes(png.begin(), png.begin() + png.size() / 2)},
        {"hugeDeclaredSize", hugePngHeader()},
        {"jpegMarkerOnly", Bytes{0xFF, 0xD8, 0xFF}},
    };
    for (const Case& c : cases) {
        auto result = decodeImage(c.bytes);
        EXPECT_FALSE(result.ok()) << c.label;
        EXPECT_FALSE(result.error.empty()) << c.label;
    }
}

TEST(ImageCodec, ServerPicturesAreCappedAtAPhonesSize) {
    // The cap includes its limit: a square of exactly the largest side passes, while one pixel
    // more on either side is refused even if the other side is 8.
    struct Case {
        int width, height;
        bool fromServer;
    } cases[] = {
        {kMaxServerImageSide, kMaxServerImageSide, true},
        {kMaxServerImageSide + 1, 8, false},
        {8, kMaxServerImageSide + 1, false},
    };
    for (const Case& c : cases) {
        Bytes png = *encodePng(Image::filled(c.width, c.height, 10, 20, 30, 255)).value;
        auto server = decodeServerImage(png);
        EXPECT_EQ(server.ok(), c.fromServer) << c.width << " x " << c.height;
        if (!c.fromServer) {
            EXPECT_NE(server.error.find("larger than allowed"), std::string::npos) << server.error;
        }
        auto local = decodeImage(png);  // the game's own files may be larger
        ASSERT_TRUE(local.ok()) << local.error;
        EXPECT_EQ(local.value->width, c.width);
    }
}

TEST(ImageCodec, ServerPicturesAreKeptAtTheSizeTheScreenShows) {
    // The limit applies to the longer side and the other follows: 600 x 300 at 256 gives 300 * 256
    // / 600 = 128, and 300 x 900 at 300 gives 300 * 300 / 900 = 100.
    struct Case {
        int width, height, kept, keptWidth, keptHeight;
    } cases[] = {
        {600, 300, 256, 256, 128},  // shrunk in proportion
        {100, 80, 256, 100, 80},    // a small one stays as it came
        {300, 900, 300, 100, 300},
    };
    for (const Case& c : cases) {
        Bytes png = *encodePng(Image::filled(c.width, c.height, 200, 20, 30, 255)).value;
        auto kept = decodeServerPicture(png, c.kept);
        ASSERT_TRUE(kept.ok()) << kept.error;
        EXPECT_EQ(kept.value->width, c.keptWidth);
        EXPECT_EQ(kept.value->height, c.keptHeight);
        EXPECT_TRUE(kept.value->isValid());
        EXPECT_EQ(kept.value->at(c.keptWidth / 2, c.keptHeight / 2)[0], 200);
    }
    // Beyond the server cap nothing is decoded, however small the picture's bytes are.
    Bytes huge = *encodePng(Image::filled(kMaxServerImageSide + 1, 4, 0, 0, 0, 255)).value;
    EXPECT_FALSE(decodeServerPicture(huge, 256).ok());
}

// A chunk that claims far more data than follows is refused before the decoder grows a buffer for it (a
// hundred bytes claiming a gigabyte made it allocate two).
TEST(ImageCodec, APngChunkLongerThanItsDataIsRefused) {
    Bytes png = *encodePng(Image::filled(4, 4, 1, 2, 3, 255)).value;
    ASSERT_TRUE(decodeImage(png).ok());
    // The first chunk after IHDR (8 + 25 bytes in) gets a length of 1 GB.
    Bytes claimed = png;
    // Chunk lengths are four bytes, high byte first, so 40 00 00 00 claims 1073741824 bytes.
    claimed[33] = 0x40;
    claimed[34] = claimed[35] = claimed[36] = 0;
    // The second input loses its last 20 bytes: the 12 of the closing chunk and 8 of the chunk
    // before it, whose length then reaches past the end.
    for (const Bytes& b : {claimed, Bytes(png.begin(), png.end() - 20)}) {
        auto r = decodeImage(b);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find("runs past the end"), std::string::npos) << r.error;
        EXPECT_FALSE(decodeServerImage(b).ok());
    }
}

// A Huffman table whose counts add up to more than 256 codes is refused before the decoder fills its table
// of 256 (it would write past it).
TEST(ImageCodec, AJpegHuffmanTableOfTooManyCodesIsRefused) {
    Bytes jpeg = jpegOf(gradient(16, 16));
    ASSERT_TRUE(decodeImage(jpeg).ok());
    const std::uint8_t marker[] = {0xFF, 0xC4};
    auto dht = std::search(jpeg.begin(), jpeg.end(), std::begin(marker), std::end(marker));
    ASSERT_NE(dht, jpeg.end());
    Bytes bad = jpeg;
    const auto counts = (dht - jpeg.begin()) + 5;  // after the marker, the length and the table's class byte
    // Sixteen counts of 255 add up to 4080 codes, well over 256.
    for (int k = 0; k < 16; ++k) bad[static_cast<std::size_t>(counts + k)] = 0xFF;
    // Also behind fill bytes before the start marker, which the decoder skips.
    Bytes filled;
    filled.reserve(bad.size() + 2);
    filled.push_back(0xFF);
    filled.push_back(0xFF);
    filled.insert(filled.end(), bad.begin(), bad.end());
    for (const Bytes& b : {bad, filled}) {
        auto r = decodeImage(b);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find("more than 256 codes"), std::string::npos) << r.error;
    }
}

TEST(ImageCodec, TruncatedJpegNeverCrashes) {
    Bytes jpeg = jpegOf(gradient(64, 48));
    // The last cut removes the two-byte end marker and one byte before it.
    for (std::size_t cut : {jpeg.size() / 4, jpeg.size() / 2, jpeg.size() - 3}) {
        auto result = decodeImage(Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(cut)));
        // Baseline JPEG decoders may fill in a cut-off picture; either way the answer must be coherent.
        if (result.ok()) {
            EXPECT_TRUE(result.value->isValid());
            EXPECT_EQ(result.value->width, 64);
        } else {
            EXPECT_FALSE(result.error.empty());
        }
    }
}

TEST(ImageScale, KeepsAFlatColourFlatUpToTheEdges) {
    // One side grows from 8 to 29 while the other shrinks from 6 to 3, so both directions are
    // covered. A filter that counted pixels beyond the border as empty would darken or fade the
    // edges.
    auto scaled = scaleImage(Image::filled(8, 6, 10, 120, 240, 255), 29, 3);
    ASSERT_TRUE(scaled.ok()) << scaled.error;
    EXPECT_EQ(scaled.value->width, 29);
    EXPECT_EQ(scaled.value->height, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 29; ++x) {
            const std::uint8_t* p = scaled.value->at(x, y);
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{10, 120, 240, 255}))
                << x << "," << y;
        }
    }
}

TEST(ImageScale, AveragesWhenShrinkingWithoutColourFromClearPixels) {
    // Left column opaque red, right column transparent with a green colour that must not bleed in.
    Image image = Image::filled(2, 2, 0, 255, 0, 0);
    for (int y = 0; y < 2; ++y) {
        auto* p = image.pixels.data() + static_cast<std::size_t>(y) * 8;
        p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
    }
    auto scaled = scaleImage(image, 1, 1);
    ASSERT_TRUE(scaled.ok()) << scaled.error;
    const std::uint8_t* p = scaled.value->at(0, 0);
    // Alpha averages 255 and 0 to about 128. Colour has to be weighted by alpha: red is then 255 *
    // 255 / 255 = 255 and green 0, whereas a plain average would give about 127 of both.
    EXPECT_NEAR(p[3], 128, 3);
    EXPECT_GE(p[0], 250);
    EXPECT_LE(p[1], 3);
}

TEST(ImageScale, RefusesBadSizes) {
    Image image = Image::filled(4, 4, 1, 2, 3, 255);
    EXPECT_FALSE(scaleImage(image, 0, 4).ok());
    EXPECT_FALSE(scaleImage(image, 4, -1).ok());
    EXPECT_FALSE(scaleImage(image, kMaxImageSide + 1, 4).ok());
    Image broken = image;
    // One byte short: 63 in place of 4 * 4 * 4 = 64. Scaling and encoding must notice this before
    // reading to the end of the buffer.
    broken.pixels.pop_back();
    EXPECT_FALSE(scaleImage(broken, 2, 2).ok());
    EXPECT_FALSE(encodePng(broken).ok());
    EXPECT_FALSE(encodePng(Image{}).ok());
}

TEST(CairoImage, ConvertsBothWays) {
    Image image = Image::filled(3, 2, 255, 128, 0, 255);
    image.pixels[7] = 0;  // pixel (1,0) transparent
    cairo_surface_t* surface = createCairoSurface(image);
    ASSERT_NE(surface, nullptr);
    // Cairo keeps a pixel as one native 32-bit number with alpha on top and colour multiplied by
    // alpha. Reading it as such makes the check independent of byte order: 255, 128, 0 opaque is
    // FFFF8000, and alpha 0 turns the whole pixel to 0.
    auto* first = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    EXPECT_EQ(first[0], 0xFFFF8000u);
    EXPECT_EQ(first[1], 0u);
    auto back = imageFromCairoSurface(surface);
    // The surface goes before the converted picture is inspected, so that picture has to hold its
    // own pixels.
    cairo_surface_destroy(surface);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at(0, 0)[1], 128);
    EXPECT_EQ(back->at(1, 0)[3], 0);
    EXPECT_EQ(imageFromCairoSurface(nullptr), std::nullopt);
}

}  // namespace
}  // namespace lullen::platform
