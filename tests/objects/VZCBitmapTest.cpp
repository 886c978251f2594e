/*
 * Tests the bitmap family of display objects: the factory keywords and the creator registry, and a
 * shared picture cache whose entries are keyed by path without regard to case and counted by their
 * users. A picture whose last user lets go goes to a released list, which keeps it within a byte
 * budget, hands it back without reading its file and drops it on low memory, a new palette or the
 * title's end. Further tests cover the File property's swap, property descriptions, the
 * multi-bitmap's record, index, messages and clicks, MoreInfo, and the scrolling bitmap's offset
 * and opaque cover. Pages are opened through OpenWith and checked by pixels of the main window.
 */
#include "objects/VZCBitmap.h"

#include "foundation/ObjectRegistry.h"
#include "foundation/VZCBinaryStream.h"
#include "objects/VZCBitmapCache.h"
#include "objects/VZCCreatorRegistry.h"
#include "objects/VZCMoreInfo.h"
#include "objects/VZCMultiBitmap.h"
#include "objects/VZCScrollingBitmap.h"
#include "quiz/VZCQuizRecord.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace objecttesting;

// The pictures: "a" and "b" are one colour each and of different sizes;
// "cols" has the colour 10 + x in column x; "half" is transparent in its
// left half.
constexpr uint8_t kA = 100;
constexpr uint8_t kB = 150;
// The two sizes differ so a rectangle or pixel tells which picture is drawn: at 10,10, "b" reaches
// 40,25, so the pixel at (35, 22) is inside "b" only.
constexpr int kAWidth = 20, kAHeight = 10;
constexpr int kBWidth = 30, kBHeight = 15;

class VZCBitmapTest : public ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        m_A = PictureFile("a", kAWidth, kAHeight, imagewriters::Bytes(kAWidth * kAHeight, kA));
        m_B = PictureFile("b", kBWidth, kBHeight, imagewriters::Bytes(kBWidth * kBHeight, kB));
        imagewriters::Bytes cols(kAWidth * kAHeight);
        imagewriters::Bytes half(kAWidth * kAHeight, kA);
        // In "cols" column x is coloured 10 + x, so a pixel's value gives the picture column drawn
        // there; in "half" columns 0 to 9 are kClear.
        for (int y = 0; y < kAHeight; ++y)
            for (int x = 0; x < kAWidth; ++x) {
                cols[y * kAWidth + x] = static_cast<uint8_t>(10 + x);
                if (x < kAWidth / 2)
                    half[y * kAWidth + x] = kClear;
            }
        m_Cols = PictureFile("cols", kAWidth, kAHeight, cols);
        m_Half = PictureFile("half", kAWidth, kAHeight, half);
        // A name in the string pool with no file behind it.
        m_Missing = m_Writer.AddString("nothere");
    }

    // Messages 11 to 14 enable, disable, show and hide, as the message test steps through them.
    static titlekit::MultiBitmapFields Views(std::vector<std::string> names, int16_t startHidden = 0) {
        titlekit::MultiBitmapFields fields;
        fields.enableMessage = 11;
        fields.disableMessage = 12;
        fields.showMessage = 13;
        fields.hideMessage = 14;
        fields.startHidden = startHidden;
        fields.names = std::move(names);
        return fields;
    }
    // An object loaded on the page's panel outside its list, as another
    // page's object would be.
    template <class T>
    std::unique_ptr<T> LoadOnPanel(const titlekit::PanelObject& object, VZCObjectTypeId type) {
        // Only the object's own record is read, so the object is in no panel list and the caller
        // owns it; null when the load fails.
        const std::string bytes = titlekit::DisplayObjectRecordBytes(object.record);
        auto made = std::make_unique<T>();
        VZCBinaryStream in(bytes.data(), bytes.size());
        if (!made->LoadFromDefinition(in, m_Panel, type))
            return nullptr;
        return made;
    }
    // Another page's bitmap of a picture at (200, 200), its picture acquired;
    // null when either fails.
    std::unique_ptr<VZCBitmap> OtherPageBitmap(uint16_t picture) {
        std::unique_ptr<VZCBitmap> bitmap =
            LoadOnPanel<VZCBitmap>(titlekit::BitmapObject(9, {200, 200, 0, 0}, picture), ObjectTypeIds::Bitmap);
        // Acquiring takes a reference on the cache entry, which the tests count.
        return bitmap != nullptr && bitmap->AcquireResources() ? std::move(bitmap) : nullptr;
    }
    static VZCScriptMessage Message(int32_t id) {
        VZCScriptMessage message;
        message.m_Message = id;
        return message;
    }
    // No bitmap in these tests reaches (400, 400), so it reads the panel's background.
    uint8_t Panel() { return MainPixel(400, 400); }
    // Whether a box told of a picture that did not load: a file that cannot
    // be read (1003) or that memory cannot hold (1094). (A missing file may
    // have the file layer ask for the title's disc; that is not this.)
    bool PictureReported() const {
        // rfind with position 0 tests that the box's text begins with the code.
        for (const std::string& box : m_Boxes)
            if (box.rfind("[1094]", 0) == 0 || box.rfind("[1003]", 0) == 0)
                return true;
        return false;
    }
    // The whole panel is invalidated so the next pixel read shows the current state.
    void Redraw() { m_Panel->InvalidateRect(m_Panel->GetRect()); }

    uint16_t m_A = 0, m_B = 0, m_Cols = 0, m_Half = 0, m_Missing = 0;
};

TEST_F(VZCBitmapTest, TheFactoryMakesEachKindByItsKeyword) {
    const struct {
        const char* keyword;
        const std::type_info& type;
        int16_t writerId;
    } cases[] = {
        {"Bitmap", typeid(VZCBitmap), titlekit::kBitmapTypeId},
        {"scrlDudeBitmap", typeid(VZCBitmap), titlekit::kScrlDudeBitmapTypeId},
        {"BlendBitmap", typeid(VZCBitmap), titlekit::kBlendBitmapTypeId},
        {"ScrollingBitmap", typeid(VZCScrollingBitmap), titlekit::kScrollingBitmapTypeId},
        {"MultiBitmap", typeid(VZCMultiBitmap), titlekit::kMultiBitmapTypeId},
        {"MoreInfo", typeid(VZCMoreInfo), titlekit::kMoreInfoTypeId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Three keywords make a plain VZCBitmap; only their record type ids differ, and every kind
        // starts with the "Arrow" cursor.
        std::unique_ptr<VZCDisplayObject> made(static_cast<VZCDisplayObject*>(CreateDisplayObjectByName(c.keyword)));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), c.type);
        EXPECT_EQ(made->GetCursorName(), "Arrow");
        EXPECT_EQ(FindObjectTypeByName(c.keyword).Value(), c.writerId) << "the record writers' type id";
    }
}

TEST_F(VZCBitmapTest, TheCreatorRegistryKeysNamesAndFindsTheNewestEntry) {
    // The cases show the key's rules: an empty name keys 0, a byte above 127 counts as negative
    // ("\xE1" gives -31), and only the first 32 characters count.
    const std::string long32(32, 'x');
    const struct {
        std::string name;
        int32_t key;
    } keys[] = {
        {"abc", 689},
        {"", 0},
        {"\xE1", -31},
        {"b\xE1", 98 - 62},
        // The 33rd character adds nothing.
        {long32 + "q", VZCCreatorRegistry::KeyOf(long32.c_str())},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(VZCCreatorRegistry::KeyOf(k.name.c_str()), k.key);
    }

    std::unique_ptr<VZCDisplayObject> multi(VZCCreatorRegistry::Create("MultiBitmap"));
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(typeid(*multi), typeid(VZCMultiBitmap));
    EXPECT_EQ(VZCCreatorRegistry::Create("Nothing"), nullptr);
    EXPECT_EQ(VZCCreatorRegistry::Create(nullptr), nullptr);

    // A second entry of a name comes first and wins; the first stays.
    const VZCCreatorRegistrar first("TestKind", [] { return static_cast<VZCDisplayObject*>(new VZCBitmap); });
    VZCCreatorRegistry* older = VZCCreatorRegistry::Head();
    const VZCCreatorRegistrar second("TestKind", [] { return static_cast<VZCDisplayObject*>(new VZCScrollingBitmap); });
    ASSERT_NE(VZCCreatorRegistry::Head(), older);
    EXPECT_EQ(VZCCreatorRegistry::Head()->Next(), older);
    EXPECT_EQ(VZCCreatorRegistry::Head()->m_NameKey, VZCCreatorRegistry::KeyOf("TestKind"));
    std::unique_ptr<VZCDisplayObject> made(VZCCreatorRegistry::Create("TestKind"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), typeid(VZCScrollingBitmap));
}

TEST_F(VZCBitmapTest, BitmapsNamingOnePictureShareOneCacheEntry) {
    // The third names it in other letters: the key ignores case.
    const uint16_t upper = m_Writer.AddString("A");
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(1, {10, 10, 300, 300}, m_A),
                          titlekit::BitmapObject(2, {50, 10, 0, 0}, m_A, titlekit::kScrlDudeBitmapTypeId),
                          titlekit::BitmapObject(3, {90, 10, 0, 0}, upper, titlekit::kBlendBitmapTypeId)}));
    VZCBitmap* one = Find<VZCBitmap>(1);
    VZCBitmap* two = Find<VZCBitmap>(2);
    VZCBitmap* three = Find<VZCBitmap>(3);
    ASSERT_TRUE(one != nullptr && two != nullptr && three != nullptr);
    VZCBitmapCache& cache = VZCBitmapCache::Shared();
    // Three bitmaps of one picture make one entry with three users.
    EXPECT_EQ(cache.Count(), 1);
    ASSERT_NE(one->GetEntry(), nullptr);
    EXPECT_EQ(two->GetEntry(), one->GetEntry());
    EXPECT_EQ(three->GetEntry(), one->GetEntry());
    EXPECT_EQ(one->GetEntry()->m_RefCount, 3);

    // The record's rectangle 10,10,300,300 is replaced by the picture's 20 by 10, so (31, 21) is
    // outside it and shows the panel.
    EXPECT_EQ(one->GetRect(), VZCRect(10, 10, 10 + kAWidth, 10 + kAHeight)) << "sized to the picture";
    EXPECT_EQ(MainPixel(10, 10), kA);
    EXPECT_EQ(MainPixel(29, 19), kA);
    EXPECT_EQ(MainPixel(31, 21), Panel());
    EXPECT_EQ(MainPixel(55, 15), kA);
    EXPECT_EQ(MainPixel(95, 15), kA);
    // The bitmap draws the entry's own handle, not a copy.
    EXPECT_EQ(HandleDiffers(one->GetImage(), one->GetEntry()->m_Image.GetHandle()), 0);

    // Another page's bitmap of the same picture comes and goes: the picture stays.
    std::unique_ptr<VZCBitmap> other = OtherPageBitmap(m_A);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(one->GetEntry()->m_RefCount, 4);
    // Dropping the other page's bitmap takes back only its own reference.
    other.reset();
    EXPECT_EQ(one->GetEntry()->m_RefCount, 3);
    Redraw();
    EXPECT_EQ(MainPixel(12, 12), kA);

    // Acquiring again holds no second reference.
    ASSERT_TRUE(one->AcquireResources());
    EXPECT_EQ(one->GetEntry()->m_RefCount, 3);

    // The page goes: the last user lets go and the cache is empty.
    DeleteTitle();
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(VZCBitmapTest, TheCacheReleasesOnlyItsOwnEntries) {
    VZCBitmapCache& cache = VZCBitmapCache::Shared();
    // A new entry starts with one reference and Find adds a second; each Release takes one, and
    // the entry leaves Count only when the last goes.
    auto* entry = new VZCBitmapCacheEntry("C:\\art\\Heart", VZCImage());
    ASSERT_TRUE(cache.Append(entry));
    EXPECT_EQ(cache.Find("c:\\ART\\heart"), entry);
    EXPECT_EQ(entry->m_RefCount, 2);
    // Matching is by the whole path, so a prefix of it finds nothing.
    EXPECT_EQ(cache.Find("C:\\art\\Hear"), nullptr);

    VZCBitmapCacheEntry stranger("C:\\art\\Heart", VZCImage());
    // An entry with the same path that is not in the cache is refused and keeps its count, as is
    // null.
    EXPECT_FALSE(cache.Release(&stranger));
    EXPECT_FALSE(cache.Release(nullptr));
    EXPECT_EQ(stranger.m_RefCount, 1);
    EXPECT_TRUE(cache.Release(entry));
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_TRUE(cache.Release(entry));
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(VZCBitmapTest, AReleasedPictureComesBackWithoutReadingItsFileAgain) {
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(1, {10, 10, 0, 0}, m_A)}));
    VZCBitmapCache& cache = VZCBitmapCache::Shared();
    std::unique_ptr<VZCBitmap> other = OtherPageBitmap(m_B);
    ASSERT_NE(other, nullptr);
    const HBITMAP b = other->GetEntry()->m_Image.GetHandle();
    other.reset();
    // The page's "a" is still in use and "b" has moved to the released list.
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(cache.ReleasedCount(), 1);

    // The file is gone: the next page's bitmap of it still shows it.
    std::filesystem::remove(m_Setup->Program().HostPath("art/b.dib"));
    other = OtherPageBitmap(m_B);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetEntry()->m_Image.GetHandle(), b);
    // The returned entry restarts at one user and leaves the released list.
    EXPECT_EQ(other->GetEntry()->m_RefCount, 1);
    EXPECT_EQ(other->GetRect(), VZCRect(200, 200, 200 + kBWidth, 200 + kBHeight));
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.ReleasedCount(), 0);

    // The title closes: nothing is kept.
    other.reset();
    DeleteTitle();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.ReleasedCount(), 0);
    BITMAP info{};
    // GetObjectA answers 0 for a handle that has been deleted, so the released picture was freed.
    EXPECT_EQ(GetObjectA(b, sizeof info, &info), 0);
}

TEST_F(VZCBitmapTest, ReleasedPicturesKeepToTheirBudgetOldestFirst) {
    ASSERT_TRUE(OpenWith({}));
    // A cache of its own, so the shared cache's content does not change the budget arithmetic.
    VZCBitmapCache cache;
    HDC dc = CreateCompatibleDC(nullptr);
    // Quarter budgets: the fifth goes over it, the oldest goes.
    constexpr int16_t kSide = 1024;
    std::vector<HBITMAP> handles;
    for (int i = 0; i < 5; ++i) {
        const VZCImage picture = CreateImage8(dc, GetTitlePalette(), kSide, kSide, nullptr, nullptr);
        ASSERT_FALSE(IsEmptyHandle(picture));
        handles.push_back(picture.GetHandle());
        VZCBitmapCacheEntry* entry = cache.Acquire(("C:\\art\\" + std::to_string(i)).c_str(), [&] { return picture; });
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(cache.Release(entry));
    }
    DeleteDC(dc);
    static_assert(VZCBitmapCache::kReleasedBytes == 4 * kSide * kSide);
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.ReleasedCount(), 4);
    BITMAP info{};
    EXPECT_EQ(GetObjectA(handles[0], sizeof info, &info), 0);
    EXPECT_NE(GetObjectA(handles[1], sizeof info, &info), 0);
    // One comes back; the budget makes room for it again when it goes.
    VZCBitmapCacheEntry* back = cache.Find("c:\\ART\\1");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_Image.GetHandle(), handles[1]);
    EXPECT_EQ(cache.ReleasedCount(), 3);
    EXPECT_TRUE(cache.Release(back));
    EXPECT_EQ(cache.ReleasedCount(), 4);
    // DropReleased deletes every released handle, which the loop below checks.
    cache.DropReleased();
    EXPECT_EQ(cache.ReleasedCount(), 0);
    for (HBITMAP handle : handles)
        EXPECT_EQ(GetObjectA(handle, sizeof info, &info), 0);
}

TEST_F(VZCBitmapTest, LowMemoryAndANewPaletteLetTheReleasedPicturesGo) {
    const struct {
        const char* why;
        std::function<void()> event;
    } cases[] = {
        {"low memory", [] { SendMessageA(GetMainWindow(), WM_COMPACTING, 0, 0); }},
        {"another palette", [] { SetCurrentPalette(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0); }},
    };
    ASSERT_TRUE(OpenWith({}));
    const HPALETTE title = GetCurrentPalette();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The palette is set back before each case, since the second case changes it.
        SetCurrentPalette(title, 0);
        std::unique_ptr<VZCBitmap> bitmap = OtherPageBitmap(m_A);
        ASSERT_NE(bitmap, nullptr);
        const HBITMAP a = bitmap->GetEntry()->m_Image.GetHandle();
        bitmap.reset();
        ASSERT_EQ(VZCBitmapCache::Shared().ReleasedCount(), 1);
        // Either event must empty the released list and delete its handle.
        c.event();
        EXPECT_EQ(VZCBitmapCache::Shared().ReleasedCount(), 0);
        BITMAP info{};
        EXPECT_EQ(GetObjectA(a, sizeof info, &info), 0);
    }
    SetCurrentPalette(title, 0);
}

TEST_F(VZCBitmapTest, APictureThatDoesNotLoadLeavesTheBitmapEmptyWithoutAMessage) {
    ASSERT_TRUE(OpenWith({}));
    // With m_Missing the record loads but no picture is acquired, so the bitmap has no entry.
    std::unique_ptr<VZCBitmap> bitmap =
        LoadOnPanel<VZCBitmap>(titlekit::BitmapObject(1, {10, 10, 30, 20}, m_Missing), ObjectTypeIds::Bitmap);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetEntry(), nullptr);
    EXPECT_FALSE(bitmap->AcquireResources());
    EXPECT_FALSE(bitmap->Draw(nullptr, nullptr));
    EXPECT_TRUE(IsEmptyHandle(bitmap->GetImage()));
    EXPECT_FALSE(bitmap->SetPicture("alsonot", 1));
    EXPECT_EQ(VZCBitmapCache::Shared().Count(), 0);
    // A missing file puts up neither picture box, and the panel shows through.
    EXPECT_FALSE(PictureReported());
    EXPECT_EQ(MainPixel(12, 12), Panel());

    // Hidden, it draws nothing and says so.
    bitmap->m_Visible = 0;
    EXPECT_TRUE(bitmap->Draw(nullptr, nullptr));
    // What a reported failure would have shown: a missing file only what the
    // file layer asked, a file that is no picture its read error.
    EXPECT_TRUE(IsEmptyHandle(bitmap->LoadImageFile("nothere", kImageDibFirst, 1)));
    EXPECT_FALSE(PictureReported());
    m_Setup->Program().Write("art/garbled.dib", "garbled");
    EXPECT_TRUE(IsEmptyHandle(bitmap->LoadImageFile("garbled", kImageDibFirst, 1)));
    EXPECT_TRUE(PictureReported());
}

TEST_F(VZCBitmapTest, SettingFileSwapsThePictureAndReleasesTheOldOneOnce) {
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(1, {10, 10, 0, 0}, m_A),
                          titlekit::BitmapObject(2, {100, 10, 0, 0}, m_A)}));
    VZCBitmap* one = Find<VZCBitmap>(1);
    VZCBitmap* two = Find<VZCBitmap>(2);
    ASSERT_TRUE(one != nullptr && two != nullptr);
    // Both bitmaps hold entry a, so it starts with two users.
    VZCBitmapCacheEntry* a = one->m_Entry;
    ASSERT_NE(a, nullptr);
    VZCString name;
    ASSERT_EQ(one->GetStringProperty(kPropertyIdFile, &name), kPropertyOk);
    EXPECT_EQ(name, "a");

    // Swapping to "b" takes exactly one user from a, 2 to 1, and resizes the bitmap to b.
    ASSERT_EQ(one->SetStringProperty(kPropertyIdFile, "b"), kPropertyOk);
    EXPECT_EQ(a->m_RefCount, 1) << "the old picture lost exactly one user";
    ASSERT_NE(one->m_Entry, nullptr);
    EXPECT_EQ(one->m_Entry->m_RefCount, 1);
    EXPECT_EQ(one->GetRect(), VZCRect(10, 10, 10 + kBWidth, 10 + kBHeight));
    EXPECT_EQ(MainPixel(35, 22), kB) << "drawn at its new size";
    EXPECT_EQ(MainPixel(105, 15), kA) << "the other bitmap keeps the shared picture";

    // The same name again: one user still.
    ASSERT_EQ(one->SetStringProperty(kPropertyIdFile, "b"), kPropertyOk);
    EXPECT_EQ(one->m_Entry->m_RefCount, 1);
    EXPECT_EQ(VZCBitmapCache::Shared().Count(), 2);

    // A picture that does not load: 6, and everything stays.
    VZCBitmapCacheEntry* b = one->m_Entry;
    // A picture that does not load answers kPropertyBitmapError and leaves the entry, its count,
    // the name and the rectangle as they were.
    EXPECT_EQ(one->SetStringProperty(kPropertyIdFile, "nothere"), kPropertyBitmapError);
    EXPECT_EQ(one->m_Entry, b);
    EXPECT_EQ(b->m_RefCount, 1);
    EXPECT_EQ(one->m_ImageName, "b");
    EXPECT_EQ(one->GetRect(), VZCRect(10, 10, 10 + kBWidth, 10 + kBHeight));
    Redraw();
    EXPECT_EQ(MainPixel(35, 22), kB);
    EXPECT_FALSE(PictureReported());
    EXPECT_EQ(one->SetStringProperty(kPropertyIdFile, nullptr), kPropertyInvalidParameter);

    // Back to the shared picture.
    ASSERT_EQ(one->SetStringProperty(kPropertyIdFile, "a"), kPropertyOk);
    EXPECT_EQ(one->m_Entry, a);
    EXPECT_EQ(a->m_RefCount, 2);
    EXPECT_EQ(VZCBitmapCache::Shared().Count(), 1);
}

TEST_F(VZCBitmapTest, DescribesItsOwnPropertiesAndHidesTheStateBits) {
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(1, {10, 10, 0, 0}, m_A)}));
    VZCBitmap* bitmap = Find<VZCBitmap>(1);
    ASSERT_NE(bitmap, nullptr);
    // File, Transparent, Left and Visible are described with their name ids; 8, 12, 16 and 18 are
    // state bits that a bitmap does not describe.
    const struct {
        int32_t id;
        int32_t kind;
        int32_t nameId;
    } described[] = {
        {kPropertyIdFile, kPropertyTypeString, 1323}, {kPropertyIdTransparent, kPropertyTypeLogical, 1325},
        {kPropertyIdLeft, kPropertyTypeInteger, 1300}, {kPropertyIdVisible, kPropertyTypeLogical, 1329},
        {8, kPropertyTypeUnknown, -1},  {12, kPropertyTypeUnknown, -1},
        {16, kPropertyTypeUnknown, -1}, {18, kPropertyTypeUnknown, -1},
    };
    for (const auto& d : described) {
        SCOPED_TRACE(d.id);
        int32_t nameId = -1;
        EXPECT_EQ(bitmap->DescribeProperty(d.id, &nameId), d.kind);
        EXPECT_EQ(nameId, d.nameId);
    }
    VZCBool on = 1;
    // Disabled and Selected are unknown here, and asking to set one leaves the state at 0.
    EXPECT_EQ(bitmap->GetBoolProperty(kPropertyIdDisabled, &on), kPropertyUnknown);
    EXPECT_EQ(bitmap->SetBoolProperty(kPropertyIdSelected, 1), kPropertyUnknown);
    EXPECT_EQ(bitmap->GetState(), 0u);
    EXPECT_EQ(bitmap->GetBoolProperty(kPropertyIdFile, &on), kPropertyWrongType);
    VZCString text;
    EXPECT_EQ(bitmap->GetStringProperty(kPropertyIdTransparent, &text), kPropertyWrongType);
    EXPECT_EQ(bitmap->SetStringProperty(kPropertyIdTransparent, "x"), kPropertyWrongType);
    EXPECT_EQ(bitmap->GetStringProperty(kPropertyIdFile, nullptr), kPropertyInvalidParameter);
    ASSERT_EQ(bitmap->SetBoolProperty(kPropertyIdTransparent, 1), kPropertyOk);
    ASSERT_EQ(bitmap->GetBoolProperty(kPropertyIdTransparent, &on), kPropertyOk);
    EXPECT_EQ(on, 1);
}

TEST_F(VZCBitmapTest, AMultiBitmapReadsItsRecordAndFailsWhenItIsCut) {
    ASSERT_TRUE(OpenWith({}));
    // A name of 600 characters is stored cut to 511, yet the stream is read to its end, so the
    // third name still comes out as "b".
    const std::string longName(600, 'n');
    const titlekit::PanelObject object = titlekit::MultiBitmapObject(-1, {0, 0, 0, 0}, Views({"a", longName, "b"}, 1));
    std::unique_ptr<VZCMultiBitmap> multi = LoadOnPanel<VZCMultiBitmap>(object, ObjectTypeIds::MultiBitmap);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->m_EnableMessage, 11);
    EXPECT_EQ(multi->m_DisableMessage, 12);
    EXPECT_EQ(multi->m_ShowMessage, 13);
    EXPECT_EQ(multi->m_HideMessage, 14);
    EXPECT_EQ(multi->m_StartHidden, 1);
    ASSERT_EQ(multi->NameCount(), 3);
    EXPECT_EQ(multi->NameAt(1), std::string(511, 'n').c_str()) << "cut to 511";
    EXPECT_EQ(multi->NameAt(2), "b") << "the long name is read to its end";
    EXPECT_EQ(multi->m_ImageName, "a");
    // Loaded outside the page, the multi-bitmap has only raised "create", not "load".
    EXPECT_EQ(m_Listener.From(multi.get()), std::vector<std::string>{"create"});

    const std::string bytes = titlekit::DisplayObjectRecordBytes(object.record);
    // Cuts at the record's end and further back, around the long name, must each fail the load.
    for (size_t cut : {bytes.size() - 1, bytes.size() - 5, bytes.size() - 610, bytes.size() - 615}) {
        SCOPED_TRACE(cut);
        VZCMultiBitmap short_;
        VZCBinaryStream in(bytes.data(), cut);
        EXPECT_FALSE(short_.LoadFromDefinition(in, m_Panel, ObjectTypeIds::MultiBitmap));
    }
    // A negative count.
    titlekit::ByteWriter negative;
    // A kind record with a flag word, messages 1 to 4, start hidden 0 and a name count of -1
    // before one name; the negative count must fail the load.
    negative.U16(0).S16(1).S16(2).S16(3).S16(4).S16(0).S16(-1).String("a");
    titlekit::PanelObject bad = object;
    bad.record.kindBytes = negative.Take();
    EXPECT_EQ(LoadOnPanel<VZCMultiBitmap>(bad, ObjectTypeIds::MultiBitmap), nullptr);
}

TEST_F(VZCBitmapTest, AMultiBitmapSwitchesPicturesByIndexAndChecksTheIndex) {
    ASSERT_TRUE(OpenWith({titlekit::MultiBitmapObject(7, {10, 10, 0, 0}, Views({"a", "b", "nothere"}))}));
    auto* multi = Find<VZCMultiBitmap>(7);
    ASSERT_NE(multi, nullptr);
    // Opened on the page it raises "create" and then "load", and the object registry finds it by
    // its id.
    EXPECT_EQ(m_Listener.From(multi), (std::vector<std::string>{"create", "load"}));
    const int32_t id = 7;
    EXPECT_EQ(ObjectRegistry::Find(&id), multi);
    EXPECT_EQ(MainPixel(12, 12), kA);

    EXPECT_TRUE(multi->SelectPicture(1, 1));
    EXPECT_EQ(MainPixel(35, 22), kB);
    EXPECT_EQ(multi->m_ImageName, "b");
    // -1, 3 (the name count) and 1000 are out of range; each fails and leaves the picture and
    // entry as they were.
    for (int32_t index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(multi->SelectPicture(index, 1));
        EXPECT_EQ(multi->m_ImageName, "b");
        EXPECT_NE(multi->m_Entry, nullptr);
    }
    // Index 2 is in range but its file is missing, so the entry is let go.
    EXPECT_FALSE(multi->SelectPicture(2, 1)) << "a picture that does not load";
    EXPECT_EQ(multi->m_Entry, nullptr);
    // ReceiveValue selects by index, here back to "a".
    EXPECT_TRUE(multi->ReceiveValue(0));
    EXPECT_EQ(multi->m_ImageName, "a");
    EXPECT_EQ(MainPixel(12, 12), kA);
    EXPECT_EQ(MainPixel(35, 22), Panel());
    EXPECT_FALSE(PictureReported());
}

TEST_F(VZCBitmapTest, AMultiBitmapFollowsItsObjectMessages) {
    ASSERT_TRUE(OpenWith({titlekit::MultiBitmapObject(7, {10, 10, 0, 0}, Views({"a"}))}));
    auto* multi = Find<VZCMultiBitmap>(7);
    ASSERT_NE(multi, nullptr);
    // Disable and hide act apart: 99 changes nothing, and after hide then disable, show makes it
    // visible again but still disabled until 11.
    const struct {
        int32_t message;
        bool disabled;
        bool visible;
    } steps[] = {
        {12, true, true}, {99, true, true}, {11, false, true}, {14, false, false},
        {12, true, false}, {13, true, true}, {11, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message);
        const VZCScriptMessage message = Message(s.message);
        EXPECT_TRUE(multi->ReceiveMessage(&message));
        EXPECT_EQ(multi->TestState(kStateDisabled) != 0, s.disabled);
        EXPECT_EQ(multi->IsActive() != 0, s.visible);
        EXPECT_EQ(MainPixel(12, 12), s.visible ? kA : Panel());
    }
    // With a message text set, id 12 does not disable, and a null message still answers true.
    VZCScriptMessage text = Message(12);
    text.m_Text = "12";
    EXPECT_TRUE(multi->ReceiveMessage(&text));
    EXPECT_FALSE(multi->TestState(kStateDisabled)) << "a message text is no message id";
    EXPECT_TRUE(multi->ReceiveMessage(nullptr));
}

TEST_F(VZCBitmapTest, AMultiBitmapClicksExceptOnItsTransparentPixels) {
    titlekit::PanelObject object = titlekit::MultiBitmapObject(7, {10, 10, 0, 0}, Views({"half"}));
    // Drawn transparently, the kClear half shows the panel and a click there reaches nothing.
    object.record.transparent = 1;
    ASSERT_TRUE(OpenWith({object}));
    auto* multi = Find<VZCMultiBitmap>(7);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(MainPixel(12, 12), Panel()) << "drawn transparently";
    EXPECT_EQ(MainPixel(25, 12), kA);
    m_Listener.Clear();

    Down(12, 15);
    Up(12, 15);
    EXPECT_TRUE(m_Listener.From(multi).empty());
    Down(25, 15);
    Move(25, 15);
    // m_Up is 0 while held over the picture and 1 once dragged out, and stays 1 after coming back;
    // the release over the picture still raises one "click".
    EXPECT_EQ(multi->m_Up, 0) << "held down over the picture";
    Move(200, 200);
    EXPECT_EQ(multi->m_Up, 1) << "dragged out";
    Move(25, 15);
    Up(25, 15);
    EXPECT_EQ(multi->m_Up, 1);
    EXPECT_EQ(m_Listener.From(multi), std::vector<std::string>{"click"});

    // Disabled, it ignores the mouse.
    const VZCScriptMessage disable = Message(12);
    // Message 12 disables the multi-bitmap.
    multi->ReceiveMessage(&disable);
    m_Listener.Clear();
    multi->OnMouseDown(VZCPoint(25, 15));
    multi->OnMouseUp(VZCPoint(25, 15));
    EXPECT_TRUE(m_Listener.From(multi).empty());
}

TEST_F(VZCBitmapTest, AMultiBitmapThatStartsHiddenIsHiddenAndDisabledOnceLoaded) {
    // Start hidden 1 leaves the loaded multi-bitmap inactive and disabled, yet its picture is
    // acquired.
    ASSERT_TRUE(OpenWith({titlekit::MultiBitmapObject(7, {10, 10, 0, 0}, Views({"a"}, 1))}));
    auto* multi = Find<VZCMultiBitmap>(7);
    ASSERT_NE(multi, nullptr);
    EXPECT_FALSE(multi->IsActive());
    EXPECT_TRUE(multi->TestState(kStateDisabled));
    EXPECT_NE(multi->m_Entry, nullptr);
    EXPECT_EQ(MainPixel(12, 12), Panel());
}

TEST_F(VZCBitmapTest, AMultiBitmapClosesAndLeavesTheObjectRegistry) {
    ASSERT_TRUE(OpenWith({titlekit::MultiBitmapObject(7, {10, 10, 0, 0}, Views({"a"}))}));
    std::unique_ptr<VZCMultiBitmap> other =
        LoadOnPanel<VZCMultiBitmap>(titlekit::MultiBitmapObject(42, {0, 0, 0, 0}, Views({"b"})),
                                    ObjectTypeIds::MultiBitmap);
    ASSERT_NE(other, nullptr);
    const int32_t id = 42;
    // The address is kept so the listener can still be asked after the object is deleted.
    const void* sender = other.get();
    EXPECT_EQ(ObjectRegistry::Find(&id), other.get());
    other.reset();
    EXPECT_EQ(ObjectRegistry::Find(&id), nullptr);
    EXPECT_EQ(m_Listener.From(sender), (std::vector<std::string>{"create", "close"}));
    const int32_t seven = 7;
    EXPECT_NE(ObjectRegistry::Find(&seven), nullptr);
}

TEST_F(VZCBitmapTest, MoreInfoStartsDisabledAndIsEnabledByItsPicture) {
    VZCQuizRecord quiz;
    // Every answer flag is set, so the flag at kQuizFlag, beyond the table, reads clear, as does
    // -1.
    for (int32_t i = 0; i < VZCQuizRecord::kAnswerCount; ++i)
        quiz.m_AnswerFlags[i] = 1;
    EXPECT_TRUE(quiz.IsFlagSet(0));
    EXPECT_TRUE(quiz.IsFlagSet(4));
    EXPECT_FALSE(quiz.IsFlagSet(VZCMoreInfo::kQuizFlag)) << "beyond the table: clear";
    EXPECT_FALSE(quiz.IsFlagSet(-1));

    ASSERT_TRUE(OpenWith({titlekit::MultiBitmapObject(7, {10, 10, 0, 0}, Views({"a", "b"}),
                                                      titlekit::kMoreInfoTypeId)}));
    auto* info = Find<VZCMoreInfo>(7);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->TestState(kStateDisabled));
    // With the quiz's flag clear, Refresh keeps the first picture; ReceiveValue(1) enables it and
    // shows "b".
    EXPECT_TRUE(info->Refresh());
    EXPECT_EQ(info->m_ImageName, "a") << "the quiz's flag is clear";
    EXPECT_TRUE(info->ReceiveValue(1));
    EXPECT_FALSE(info->TestState(kStateDisabled));
    EXPECT_EQ(MainPixel(35, 22), kB);
}

TEST_F(VZCBitmapTest, AScrollingBitmapDrawsFromItsOffset) {
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(7, {10, 10, 0, 0}, m_Cols, titlekit::kScrollingBitmapTypeId)}));
    auto* scrolling = Find<VZCScrollingBitmap>(7);
    ASSERT_NE(scrolling, nullptr);
    EXPECT_EQ(MainPixel(10, 12), 10);
    EXPECT_EQ(MainPixel(29, 12), 29);
    const uint8_t panel = Panel();

    // The offset moves the picture left or right: at -5, x=10 shows column 5 (value 15), x=24
    // column 19 (29) and x=25 is past its end; at 3, columns 10 to 12 are empty and x=13 shows
    // column 0 (10), x=29 column 16 (26).
    const struct {
        int16_t offset;
        int x;
        uint8_t expected;
    } cases[] = {
        {-5, 10, 15}, {-5, 24, 29}, {-5, 25, panel}, {3, 10, panel}, {3, 13, 10}, {3, 29, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " at " << c.x);
        scrolling->m_ScrollOffset = VZCPoint(c.offset, 0);
        Redraw();
        EXPECT_EQ(MainPixel(c.x, 12), c.expected);
    }

    // Without a picture it acquires one first.
    scrolling->ReleaseResources();
    EXPECT_TRUE(scrolling->Draw(nullptr, nullptr));
    EXPECT_NE(scrolling->m_Entry, nullptr);
}

// What a scrolling bitmap answers about covering an area: only where its
// drawing sets every pixel, so that a panel may leave out what lies below.
TEST_F(VZCBitmapTest, AScrollingBitmapCoversOnlyWhatItDraws) {
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(7, {10, 10, 0, 0}, m_Cols, titlekit::kScrollingBitmapTypeId)}));
    auto* scrolling = Find<VZCScrollingBitmap>(7);
    ASSERT_NE(scrolling, nullptr);
    const VZCRect rect = scrolling->GetRect();
    ASSERT_EQ(rect, VZCRect(10, 10, 10 + kAWidth, 10 + kAHeight));
    // An area well inside the rectangle, used for the partial and the hidden checks.
    const VZCRect inner(12, 12, 20, 16);
    const struct {
        const char* why;
        int16_t offset;
        VZCRect area;
        bool covers;
    } cases[] = {
        {"the whole rectangle", 0, rect, true},
        {"a part of it", 0, inner, true},
        {"beyond the rectangle", 0, VZCRect(5, 12, 20, 16), false},
        {"where the moved picture has ended", -5, rect, false},
        {"inside the moved picture", -5, VZCRect(10, 10, 10 + kAWidth - 5, 10 + kAHeight), true},
        {"before the moved picture begins", 3, VZCRect(10, 10, 14, 12), false},
        {"nothing", 0, VZCRect(12, 12, 12, 12), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        scrolling->m_ScrollOffset = VZCPoint(c.offset, 0);
        EXPECT_EQ(scrolling->CoversOpaquely(c.area) != 0, c.covers);
    }
    scrolling->m_ScrollOffset = VZCPoint(0, 0);
    scrolling->m_Visible = 0;
    EXPECT_FALSE(scrolling->CoversOpaquely(inner)) << "hidden";
    scrolling->m_Visible = 1;
    // Without a picture nothing is covered, and CoversOpaquely does not acquire one.
    scrolling->ReleaseResources();
    EXPECT_FALSE(scrolling->CoversOpaquely(inner)) << "without a picture, and asking loads none";
    EXPECT_EQ(scrolling->m_Entry, nullptr);
}

} // namespace
