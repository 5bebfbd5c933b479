// Pictures from bytes in memory, and the flag that tells the wizard to fall back.

#include <vector>

#include "FormsFixture.h"
#include "PictureFixtures.h"
#include "installer/ui/Wizard2Image.h"
#include "installer/ui/modOtherPictureTypes.h"
#include "win32/SystemProfile.h"

namespace {

using installer::ui::PictureFromBytes;
using installer::ui::PictureLoadFailed;

// Copies by the string's length, so zero bytes within binary data are kept.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class PictureFromBytesTest : public installertest::FormsFixture {};

TEST_F(PictureFromBytesTest, OurWizardJpegGivesAPictureOfItsSize) {
    // The flag starts out set, so finding it false below proves that a good load clears it and
    // does not merely leave it alone.
    PictureLoadFailed = true;
    const forms::StdPicture picture = PictureFromBytes(Bytes(installer::ui::Wizard2ImageJpeg()));
    // The lines below call Get() on the picture, so an empty one has to end the test here.
    ASSERT_FALSE(picture.Empty());
    EXPECT_FALSE(PictureLoadFailed);
    EXPECT_EQ(picture.Get().Pixels().cx, 164);
    EXPECT_EQ(picture.Get().Pixels().cy, 314);
    EXPECT_EQ(picture.Get().type, forms::Picture::Type::Bitmap);
}

// The picture type follows the data and not a file name, as there is none: the icon stays an icon,
// while the GIF, here one with two frames, becomes a bitmap.
TEST_F(PictureFromBytesTest, GifBitmapAndIconLoadToo) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        forms::Picture::Type type;
        LONG width;
    } cases[] = {
        {"gif", fenlo_test::GifTwoFrames(), forms::Picture::Type::Bitmap, 4},
        {"bmp", fenlo_test::BmpOneBit(), forms::Picture::Type::Bitmap, 5},
        {"ico", fenlo_test::IcoEightSquare(), forms::Picture::Type::Icon, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const forms::StdPicture picture = PictureFromBytes(c.bytes);
        EXPECT_FALSE(PictureLoadFailed);
        EXPECT_EQ(picture.Get().type, c.type);
        EXPECT_EQ(picture.Get().Pixels().cx, c.width);
    }
}

// Whatever keeps a picture from coming back sets the flag, so the wizard falls back.
TEST_F(PictureFromBytesTest, NoPictureAlwaysSetsTheFlag) {
    const std::vector<std::uint8_t> jpeg = Bytes(installer::ui::Wizard2ImageJpeg());
    // The cases fail at different stages: nothing to read, data that cannot be decoded, and a good
    // JPEG for which one system call fails.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* failingCall;  // injected, or null
    } cases[] = {
        {"no bytes", {}, nullptr},
        {"garbage", Bytes("this is no picture at all"), nullptr},
        {"cut jpeg header", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 40), nullptr},
        {"no memory", jpeg, "GlobalAlloc"},
        {"memory not locked", jpeg, "GlobalLock"},
        {"no stream", jpeg, "CreateStreamOnHGlobal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            // The list is emptied first, or the failure injected for one case would still be there
            // in the next.
            p.failingCalls.clear();
            if (c.failingCall) p.failingCalls[c.failingCall] = 8;
        });
        // Cleared before the call, so that a flag left over from the previous case cannot pass for
        // this one's.
        PictureLoadFailed = false;
        EXPECT_TRUE(PictureFromBytes(c.bytes).Empty());
        EXPECT_TRUE(PictureLoadFailed);
    }
    // The last case leaves its failing call in place, and the good load below needs it gone.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls.clear(); });
    EXPECT_FALSE(PictureFromBytes(jpeg).Empty());
    EXPECT_FALSE(PictureLoadFailed);  // the next good load clears it
}

}  // namespace
