#include "foundation/VZCDataStore.h"

#include "foundation/ErrorReporter.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/StubTitleServices.h"
#include "tools/titlekit/DataStoreWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A store written by the title writer, in the program's folder as C:\name.
std::string WriteStore(EngineSetup& engine, const titlekit::DataStoreWriter& writer,
                       const std::string& name = "store.mng") {
    engine.Program().Write(name, writer.Build());
    return "C:\\" + name;
}

titlekit::DataStoreWriter ArtStore() {
    titlekit::DataStoreWriter writer;
    writer.AddMember("art\\zebra.bmp", "ZEBRA-BYTES");
    writer.AddMember("art\\Apple.bmp", "0123456789ABCDEFGHIJ");
    writer.AddMember("snd\\a.wav", "");
    writer.AddMember("art\\apple.bmpx", "x");
    writer.AddMember("\xC1\xD1\xD4.gif", "greek"); // a capital Greek name
    return writer;
}

std::string ReadAll(VZCStoreStream& stream, int32_t piece) {
    std::string out;
    char buffer[64];
    for (int32_t n; (n = stream.Read(buffer, piece)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    return out;
}

TEST(VZCDataStoreTest, MembersAreFoundByNameInAnyCase) {
    EngineSetup engine;
    VZCDataStore store(WriteStore(engine, ArtStore()).c_str());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetDirectory().m_Entries.Count(), 5);
    EXPECT_EQ(store.GetDirectory().m_TotalSize, 11 + 20 + 0 + 1 + 5);
    for (const char* name : {"ART\\APPLE.BMP", "art\\apple.bmp", "Art\\Zebra.Bmp", "snd\\A.WAV", "art\\apple.bmpx",
                             "\xE1\xF1\xF4.GIF"}) {
        VZCStoreStream stream(name, &store);
        EXPECT_NE(stream.GetId(), 0) << name;
    }
    VZCStoreStream apple("art\\APPLE.bmp", &store);
    EXPECT_EQ(ReadAll(apple, 7), "0123456789ABCDEFGHIJ");
    // Readers of RIFF chunks walk the member through the store's mmio view.
    EXPECT_NE(apple.MmioHandle(), nullptr);
    EXPECT_EQ(apple.MmioHandle(), store.GetMmioHandle());
    for (const char* name : {"art\\apple", "art\\pear.bmp", "", "zzz"})
        EXPECT_EQ(store.FindEntry(name), nullptr) << name;
}

TEST(VZCDataStoreTest, TheDirectoryWrittenByHandReadsAsTheWritersDoes) {
    EngineSetup engine;
    // Members "b" (3 bytes at 0) and "A" (2 bytes at 3); the directory at 5
    // lists "A" before "b"; its offset closes the file.
    const uint8_t bytes[] = {'b', 'b', 'b', 'a', 'a',                                   //
                             0x00, 0x02,                                                // two entries
                             0x00, 0x01, 'A', 0, 0, 0, 9, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0, 3, //
                             0x00, 0x01, 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, //
                             0x00, 0x00, 0x00, 0x05};
    const std::string raw(reinterpret_cast<const char*>(bytes), sizeof bytes);
    titlekit::DataStoreWriter writer;
    writer.AddMember("b", "bbb");
    writer.AddMember("A", "aa", 9, 8);
    EXPECT_EQ(writer.Build(), raw);

    engine.Program().Write("hand.mng", raw);
    VZCDataStore store("C:\\hand.mng");
    const VZCStoreEntry* a = store.FindEntry("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_Extra1, 9u);
    EXPECT_EQ(a->m_Extra2, 8u);
    EXPECT_EQ(a->GetSize(), 2);
    EXPECT_EQ(a->GetOffset(), 3);
}

TEST(VZCDataStoreTest, ReadsStopAtTheMembersEndAndSeeksStayInside) {
    EngineSetup engine;
    VZCDataStore store(WriteStore(engine, ArtStore()).c_str());
    VZCStoreStream apple("art\\apple.bmp", &store); // 20 bytes, not the first in the file
    char buffer[128] = {};

    EXPECT_EQ(apple.Seek(10, 0), 10);
    EXPECT_EQ(apple.Read(buffer, 100), 10); // cut at the end
    EXPECT_EQ(std::string(buffer, 10), "ABCDEFGHIJ");
    EXPECT_EQ(apple.GetPosition(), 20);
    EXPECT_EQ(apple.m_Ok, 0);
    EXPECT_EQ(apple.Read(buffer, 1), 0); // at the end
    EXPECT_EQ(apple.Read(buffer, 0), 0);
    EXPECT_EQ(apple.m_Ok, 1);

    const struct {
        int32_t offset, origin, answer;
    } seeks[] = {
        {20, 0, 20}, {21, 0, -1}, {-1, 0, -1}, {0, 2, 20}, {-20, 2, 0}, {-21, 2, -1}, {1, 2, -1},
    };
    for (const auto& s : seeks)
        EXPECT_EQ(apple.Seek(s.offset, s.origin), s.answer) << s.offset << " from " << s.origin;

    apple.Seek(0, 0);
    EXPECT_EQ(apple.Read(buffer, 4), 4);
    EXPECT_EQ(apple.m_Ok, 1);
    EXPECT_EQ(apple.Seek(3, 1), 7); // k + n
    EXPECT_EQ(apple.Seek(-8, 1), -1);
    EXPECT_EQ(apple.GetPosition(), 7); // a refused seek leaves the position
    EXPECT_EQ(apple.Read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(apple.Read(buffer, -1), 0);

    VZCStoreStream empty("snd\\a.wav", &store);
    EXPECT_NE(empty.GetId(), 0);
    EXPECT_EQ(empty.Read(buffer, 10), 0);
}

TEST(VZCDataStoreTest, StreamsByIdOpenReadAndCloseOnce) {
    EngineSetup engine;
    VZCDataStore store(WriteStore(engine, ArtStore()).c_str());
    const int32_t first = store.Open("art\\zebra.bmp");
    const int32_t second = store.Open("art\\apple.bmp");
    EXPECT_NE(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(store.Open("missing.bmp"), 0);
    char buffer[8] = {};
    EXPECT_EQ(store.Read(first, buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "ZEBRA");
    EXPECT_EQ(store.Seek(second, 19, 0), 19);
    EXPECT_EQ(store.Read(second, buffer, 8), 1);
    EXPECT_EQ(store.Read(999, buffer, 1), 0);
    EXPECT_EQ(store.Seek(999, 0, 0), -1);
    EXPECT_EQ(store.FindStream(0), nullptr);
    EXPECT_EQ(store.Close(first), 1);
    EXPECT_EQ(store.Close(first), 0);
    EXPECT_EQ(store.FindStream(first), nullptr);
    // A stream its reader made is the reader's to destroy.
    VZCStoreStream own("art\\apple.bmp", &store);
    EXPECT_EQ(store.Close(own.GetId()), 0);
    EXPECT_EQ(store.FindStream(own.GetId()), &own);
}

TEST(VZCDataStoreTest, StreamsLeftOpenDoNotReachAGoneStore) {
    EngineSetup engine;
    auto store = std::make_unique<VZCDataStore>(WriteStore(engine, ArtStore()).c_str());
    VZCStoreStream own("art\\apple.bmp", store.get());
    store->Open("art\\zebra.bmp"); // never closed: the store deletes it
    store.reset();
    char buffer[4];
    EXPECT_EQ(own.Read(buffer, 4), 0);
    EXPECT_EQ(own.Seek(0, 0), -1);
}

TEST(VZCDataStoreTest, BadDirectoriesGiveTheEntriesReadCompletely) {
    EngineSetup engine;
    const std::string good = ArtStore().Build();
    auto withCount = [&](int16_t count) {
        std::string bytes = good;
        const size_t directory = bytes.size() - 4;
        const uint32_t at = (uint8_t(bytes[directory]) << 24) | (uint8_t(bytes[directory + 1]) << 16) |
                            (uint8_t(bytes[directory + 2]) << 8) | uint8_t(bytes[directory + 3]);
        bytes[at] = static_cast<char>(count >> 8);
        bytes[at + 1] = static_cast<char>(count);
        return bytes;
    };
    // A store opens when its directory reads: with no entries, or with at
    // least one entry whole. Any other file is damaged and stays closed.
    const struct {
        const char* why;
        std::string bytes;
        int32_t entries;
        bool open;
    } cases[] = {
        {"no entries", withCount(0), 0, true},
        {"a negative count", withCount(-3), 0, true},
        // More entries announced than written: the search covers those read.
        {"a count beyond the entries", withCount(40), 5, true},
        {"empty file", "", 0, false},
        {"shorter than the offset", "\x00\x01", 0, false},
        {"offset past the end", std::string("\x00\x00\x10\x00", 4), 0, false},
        // The directory would share its bytes with the offset after it.
        {"offset at itself", std::string("\x00\x00\x00\x00", 4), 0, false},
        {"the smallest empty store", std::string("\x00\x00\x00\x00\x00\x00", 6), 0, true},
        // A name length with the top bit set ends the directory.
        {"corrupt name length", std::string("\x00\x01\x80\x00\x00\x00\x00\x00", 8), 0, false},
        {"one entry announced, cut in its name", std::string("\x00\x01\x00\x09" "ab\x00\x00\x00\x00", 10), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        engine.Program().Write("bad.mng", c.bytes);
        VZCDataStore store("C:\\bad.mng");
        EXPECT_EQ(store.GetDirectory().m_Entries.Count(), c.entries);
        EXPECT_EQ(store.IsOpen() != 0, c.open);
        VZCStoreStream stream("art\\apple.bmp", &store);
        EXPECT_EQ(stream.GetId() != 0, c.entries == 5);
    }
}

TEST(VZCDataStoreTest, AMissingContainerIsNotOpen) {
    EngineSetup engine(EngineSetup::kDataPathLine);
    engine.MapDataVolume();
    engine.Backend().QueueMessageBoxAnswer(kAnswerIgnore); // the directory's open asks
    engine.Backend().QueueMessageBoxAnswer(kAnswerIgnore); // and so does the open for reads
    VZCDataStore store("C:\\nothing.mng");
    EXPECT_FALSE(store.IsOpen());
    VZCStoreStream stream("a", &store);
    EXPECT_EQ(stream.GetId(), 0);
    EXPECT_EQ(store.Open("a"), 0);
}

TEST(VZCDataStoreTest, MemberNamesLoseTheDataRoot) {
    const struct {
        const char* root;
        const char* path;
        const char* member;
    } cases[] = {
        {"D:\\data", "D:\\DATA\\art\\a.bmp", "art\\a.bmp"},
        {"D:\\data", "D:\\data", ""},
        {"D:\\data", "D:\\database\\a.bmp", "D:\\database\\a.bmp"}, // not under the root
        {"D:\\data", "E:\\data\\a.bmp", "E:\\data\\a.bmp"},
        {"D:\\data\\", "D:\\data\\art\\a.bmp", "art\\a.bmp"},
        {"", "D:\\data\\art\\a.bmp", "D:\\data\\art\\a.bmp"},
    };
    // The root is the running title's member root; no title is needed.
    for (const auto& c : cases) {
        StubTitleServices services;
        services.m_Root = c.root;
        EXPECT_STREQ(StoreMemberName(c.path).Text(), c.member) << c.root << " " << c.path;
    }
    EXPECT_STREQ(StoreMemberName("D:\\data\\a.bmp").Text(), "D:\\data\\a.bmp"); // no services at all
}

} // namespace
