/*
 * Tests three VZCByteSource kinds over the same ten bytes: a memory source that loads the whole
 * file, a stream source that reads the file, and a store source attached to a member of a data
 * store built in SetUp. All three must answer -1 at the end. Seek takes an origin of 0, 1 or 2,
 * measured from the start, the current position or the end, as the traced offsets show. The tests
 * check how Read and ReadBlock answer past the end and what each kind does when opening, loading
 * or attaching fails.
 */
#include "foundation/VZCByteSource.h"

#include "foundation/FileAccess.h"
#include "foundation/VZCDataStore.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/DataStoreWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

const std::string kTen = "0123456789";

// The three kinds over the same ten bytes: a file, and a store member that
// is not the store's first.
class VZCByteSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Engine.Program().Write("ten.bin", kTen);
        titlekit::DataStoreWriter writer;
        // The members before and after the ten bytes mean the member neither starts nor ends where
        // the store does. A source that read outside the member's bounds would show 'x' or 'y'
        // bytes.
        writer.AddMember("before", "xxxx");
        writer.AddMember("ten.bin", kTen);
        writer.AddMember("after", "yyyy");
        m_Engine.Program().Write("store.mng", writer.Build());
        m_Store = std::make_unique<VZCDataStore>("C:\\store.mng");
        // m_Member points into m_Store and is declared after it, so it is destroyed first, while
        // the store still exists.
        m_Member = std::make_unique<VZCStoreStream>("ten.bin", m_Store.get());
    }

    std::unique_ptr<VZCByteSource> Make(int kind) {
        if (kind == 0) {
            auto source = std::make_unique<VZCMemoryByteSource>();
            EXPECT_TRUE(source->Open("C:\\ten.bin"));
            return source;
        }
        if (kind == 1) {
            auto source = std::make_unique<VZCStreamByteSource>();
            EXPECT_TRUE(source->Open("C:\\ten.bin"));
            return source;
        }
        auto source = std::make_unique<VZCStoreByteSource>();
        // A store source cannot open a path; it reads only through Attach.
        EXPECT_FALSE(source->Open("C:\\ten.bin"));
        EXPECT_TRUE(source->Attach(m_Member.get()));
        return source;
    }

    EngineSetup m_Engine;
    std::unique_ptr<VZCDataStore> m_Store;
    std::unique_ptr<VZCStoreStream> m_Member;
};

const char* const kKinds[] = {"memory", "stream", "store"};

TEST_F(VZCByteSourceTest, EveryKindAnswersMinusOneAtItsEnd) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kKinds[kind]);
        auto source = Make(kind);
        std::string bytes;
        // The 100-byte cap ends the loop even if a source never answers -1.
        for (int32_t b; (b = source->ReadByte()) >= 0 && bytes.size() < 100;)
            bytes += static_cast<char>(b);
        EXPECT_EQ(bytes, kTen); // stops at the end, not on a run of zeros
        EXPECT_EQ(source->ReadByte(), -1);
        char buffer[4] = {};
        // At the end, Read copies nothing and answers 0.
        EXPECT_EQ(source->Read(buffer, 4), 0);

        // From the end of 10 bytes, -4 lands on offset 6. After that read the position is 7, and
        // Seek(1, 1) moves it to 8.
        source->Seek(-4, 2);
        EXPECT_EQ(source->ReadByte(), '6');
        source->Seek(1, 1);
        EXPECT_EQ(source->ReadByte(), '8');
        source->Seek(0, 0);
        EXPECT_EQ(source->ReadByte(), '0');
    }
}

TEST_F(VZCByteSourceTest, BlocksAndReadsAcrossTheEnd) {
    const struct {
        int kind;
        int32_t readAnswer, blockAnswer;
    } cases[] = {
        // ReadBlock answers what was asked; the stream and memory sources fill
        // the rest with zeros, the store source answers what its member gave.
        {0, 10, 13},
        {1, 10, 13},
        {2, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kKinds[c.kind]);
        auto source = Make(c.kind);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        // Read answers only the 10 bytes it found, for every kind.
        EXPECT_EQ(source->Read(buffer, 13), c.readAnswer);
        EXPECT_EQ(std::string(buffer, 10), kTen);
        source->Seek(0, 0);
        std::memset(buffer, '#', sizeof buffer);
        // The expected answers are 13 for the memory and stream sources, which pad with zeros, and
        // 10 for the store source.
        EXPECT_EQ(source->ReadBlock(buffer, 13), c.blockAnswer);
        EXPECT_EQ(std::string(buffer, 10), kTen);
        if (c.blockAnswer == 13) {
            EXPECT_EQ(std::string(buffer + 10, 3), std::string(3, '\0'));
        }
        // Byte 13 is still '#', so nothing is written past the 13 bytes asked for.
        EXPECT_EQ(buffer[13], '#');
    }
}

TEST_F(VZCByteSourceTest, MemorySourceSeeksWithinItsData) {
    auto memory = std::make_unique<VZCMemoryByteSource>();
    ASSERT_TRUE(memory->Open("C:\\ten.bin"));
    EXPECT_EQ(memory->GetSize(), 10);
    // Seeking exactly to the end is allowed; ReadByte there answers -1.
    EXPECT_EQ(memory->Seek(0, 2), 0);
    EXPECT_EQ(memory->ReadByte(), -1);
    EXPECT_EQ(memory->Seek(-4, 2), 0);
    EXPECT_EQ(memory->ReadByte(), '6');
    // Outside the data the cursor stays where it was.
    EXPECT_EQ(memory->Seek(11, 0), -1);
    EXPECT_EQ(memory->Seek(-1, 0), -1);
    // The position is 7 after reading '6', and 7 - 20 = -13 is refused. The position therefore
    // stays at 7.
    EXPECT_EQ(memory->Seek(-20, 1), -1);
    EXPECT_EQ(memory->ReadByte(), '7');
}

TEST_F(VZCByteSourceTest, LoadsFromAMemberAndFailsWholly) {
    VZCMemoryByteSource member;
    // Only the member's 10 bytes are loaded, not the whole store.
    ASSERT_TRUE(member.LoadFromStream(m_Member.get()));
    EXPECT_EQ(member.GetSize(), 10);
    EXPECT_EQ(member.ReadByte(), '0');

    VZCMemoryByteSource none;
    EXPECT_FALSE(none.LoadFromStream(nullptr));
    VZCStoreStream missing("missing", m_Store.get());
    // A stream naming a member the store lacks fails to load, just as a null stream does.
    EXPECT_FALSE(none.LoadFromStream(&missing));
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_EQ(none.ReadByte(), -1);
    // An unloaded memory source refuses even a seek to 0.
    EXPECT_EQ(none.Seek(0, 0), -1);

    // A handle that cannot be read gives nothing, and no memory is held.
    VZCMemoryByteSource bad;
    // HFILE_ERROR is a handle that cannot be read, so the load fails and nothing is held.
    EXPECT_FALSE(bad.LoadFromFile(HFILE_ERROR, 0));
    EXPECT_FALSE(bad.IsLoaded());
    EXPECT_EQ(bad.ReadByte(), -1);

    VZCStoreByteSource detached;
    EXPECT_FALSE(detached.Attach(nullptr));
    EXPECT_EQ(detached.ReadByte(), -1);
    EXPECT_EQ(detached.Seek(0, 0), -1);
}

TEST_F(VZCByteSourceTest, AStreamSourceWithoutItsFileReadsNothing) {
    VZCStreamByteSource stream;
    // After a failed Open, every call answers as if the source were empty.
    EXPECT_FALSE(stream.Open("C:\\missing.bin"));
    char buffer[4];
    EXPECT_EQ(stream.ReadByte(), -1);
    EXPECT_EQ(stream.Read(buffer, 4), 0);
    EXPECT_EQ(stream.Seek(0, 0), -1);
}

} // namespace
