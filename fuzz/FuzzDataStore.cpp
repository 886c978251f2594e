// Data stores opened from a file as the title opens its own: the directory at
// the file's end, then every member found by its name, read through as a
// stream and sought about, and the pictures among them loaded as the display
// objects load pictures from the store.
#include "FuzzSetup.h"
#include "foundation/VZCDataStore.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "tests/support/StubTitleServices.h"

#include <string>
#include <vector>

namespace {

// Members read whole and offered as pictures are at most this long.
constexpr int32_t kLongestPicture = 64 * 1024;

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// Whether the member's bytes make a picture small enough to load: pictures
// of millions of pixels spend the run clearing memory.
bool SmallPicture(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
        const int64_t width = static_cast<int32_t>(Le32(&bytes[18]));
        const int64_t height = static_cast<int32_t>(Le32(&bytes[22]));
        return (width < 0 ? -width : width) * (height < 0 ? -height : height) <= (int64_t{1} << 20);
    }
    return fuzzsetup::GifFirstImagePixels(bytes.data(), bytes.size()) <= (uint64_t{1} << 20);
}

// Reads the member through, then about its end and start again; its bytes
// when it is short enough to be offered as a picture.
std::vector<uint8_t> ReadMember(VZCDataStore& store, const char* name) {
    std::vector<uint8_t> bytes;
    const int32_t id = store.Open(name);
    if (id == 0)
        return bytes;
    uint8_t chunk[4096];
    int64_t total = 0;
    for (int32_t n; total < (int64_t{1} << 20) && (n = store.Read(id, chunk, sizeof chunk)) > 0; total += n)
        if (total + n <= kLongestPicture)
            bytes.insert(bytes.end(), chunk, chunk + n);
    if (total > kLongestPicture)
        bytes.clear();
    store.Seek(id, -3, 2);
    store.Read(id, chunk, 16);
    store.Seek(id, 1, 1);
    store.Seek(id, -1, 0);
    store.Seek(id, 0, 0);
    store.Read(id, chunk, 5);
    store.Close(id);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzzsetup::WriteProgramFile("vesk2.mng", data, size))
        return 0;

    // The store is the title's member store, and D:\ its data root.
    auto* store = new VZCDataStore("C:\\vesk2.mng");
    StubTitleServices services;
    services.m_Store = store;
    services.m_Root = "D:\\";
    // A stream of a reader's own, still open when the store goes.
    VZCStoreStream* left = nullptr;
    if (store->IsOpen()) {
        auto& entries = const_cast<VZCListOf<VZCStoreEntry>&>(store->GetDirectory().m_Entries);
        int count = 0;
        for (VZCStoreEntry* entry = entries.First(); entry != nullptr && count < 64;
             entry = entries.Next(entry), ++count) {
            const VZCString name = entry->m_Name;
            const std::vector<uint8_t> bytes = ReadMember(*store, name.Text());
            if (!bytes.empty() && SmallPicture(bytes)) {
                VZCString path("D:\\");
                path.Append(name);
                fuzzsetup::Drop(LoadStoreImage(path.Text()));
            }
            if (left == nullptr)
                left = new VZCStoreStream(name.Text(), store);
        }
    }
    services.m_Store = nullptr;
    delete store;
    if (left != nullptr) {
        uint8_t byte = 0;
        left->Read(&byte, 1);
        left->Seek(0, 0);
        delete left;
    }
    fuzzsetup::ForgetBoxes();
    return 0;
}
