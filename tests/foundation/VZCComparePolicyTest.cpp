/*
 * Tests the reference counting of VZCShared through VZCSharedRef handles, and VZCComparePolicy,
 * which keeps its comparison function in a shared comparer object. Counted counts its deletions,
 * so a test can tell when each object dies. Compare wraps two texts in VZCSearchKey views and
 * returns CompareKeys under a policy, and Sign keeps only the sign of that result.
 */
#include "foundation/VZCComparePolicy.h"

#include "foundation/VZCLanguage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// Comparisons promise only a sign, so results are reduced to -1, 0 or 1 before checking.
int Sign(int32_t v) { return (v > 0) - (v < 0); }

int32_t Compare(const VZCComparePolicy& policy, const char* a, const char* b) {
    VZCSearchKey x{VZCStringView(a)}, y{VZCStringView(b)};
    return CompareKeys(policy, x, y);
}

// A shareable value for the handle rules, counting its deletions.
class Counted : public VZCShared {
public:
    explicit Counted(int* deaths) : m_Deaths(deaths) {}
    Counted(const Counted& other) : VZCShared(other), m_Deaths(other.m_Deaths) {}
    ~Counted() override { ++*m_Deaths; }
    // A shareable object is handed out as itself. Any other object is copied on the heap and the
    // copy is marked shareable, so handles hold only shareable objects.
    VZCShared* Clone() override {
        if (IsShareable())
            return this;
        auto* copy = new Counted(*this);
        copy->SetShareable(1);
        return copy;
    }

private:
    int* m_Deaths;
};

TEST(VZCSharedTest, AHandleHoldsAShareableClone) {
    int deaths = 0;
    {
        Counted original(&deaths);
        VZCSharedRef first;
        // MakeUnique gives the handle a clone rather than the object on the stack, so the
        // original's count stays 0.
        original.MakeUnique(first);
        ASSERT_NE(first.Get(), nullptr);
        EXPECT_NE(first.Get(), &original);
        EXPECT_EQ(original.RefCount(), 0);
        EXPECT_EQ(first.Get()->RefCount(), 1);

        VZCSharedRef second;
        second = first;
        EXPECT_EQ(first.Get()->RefCount(), 2);
        // Assigning a handle the object it already holds leaves the count at 2.
        second = first; // the same object: no count changes
        EXPECT_EQ(first.Get()->RefCount(), 2);
        second.Release();
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(first.Get()->RefCount(), 1);
        EXPECT_EQ(second.Get(), nullptr);
        second.Release(); // holds nothing: nothing happens
    }
    EXPECT_EQ(deaths, 2); // the shared clone with its last handle, the original with its creator
}

TEST(VZCSharedTest, OverwritingTheLastHandleDeletesTheObject) {
    int deaths = 0;
    Counted a(&deaths), b(&deaths);
    VZCSharedRef held, other;
    a.MakeUnique(held);
    b.MakeUnique(other);
    // The handle's earlier object, a's clone, loses its last handle and dies. b's clone is now
    // held twice.
    held = other;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(held.Get()->RefCount(), 2);
}

TEST(VZCComparePolicyTest, PoliciesOrderByTheirFunction) {
    const VZCComparePolicy plain(CompareTextsOrZero);
    const VZCComparePolicy collated(CollateTexts);
    // Each case gives the expected sign under plain byte order and under collation with Greek
    // weights.
    const struct {
        const char* a;
        const char* b;
        int plainSign;
        int collatedSign;
    } cases[] = {
        {"abc", "abd", -1, -1},
        {"B", "a", -1, 1},         // bytes against Greek weights
        {"Alpha", "alpha", -1, -1}, // ties on weight go by byte
        {"\xE1", "a", 1, -1},       // Greek alpha before Latin a by weight
        {"", "a", -1, -1},
        {"same", "same", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(Sign(Compare(plain, c.a, c.b)), c.plainSign);
        EXPECT_EQ(Sign(Compare(collated, c.a, c.b)), c.collatedSign);
        // The collated policy must agree in sign with CollateCompare given an unlimited length.
        EXPECT_EQ(Sign(Compare(collated, c.a, c.b)), Sign(CollateCompare(c.a, c.b, INT_MAX)));
    }
}

TEST(VZCComparePolicyTest, NullTextsCountAsEmpty) {
    EXPECT_EQ(CompareTextsOrZero(nullptr, nullptr), 0);
    EXPECT_EQ(CompareTextsOrZero(nullptr, ""), 0);
    EXPECT_LT(CompareTextsOrZero(nullptr, "a"), 0);
    EXPECT_GT(CompareTextsOrZero("a", nullptr), 0);
}

TEST(VZCComparePolicyTest, ASharedComparerLivesUntilItsLastPolicy) {
    auto* first = new VZCComparePolicy(CompareTextsOrZero);
    VZCShared* comparer = first->Comparer().Get();
    ASSERT_NE(comparer, nullptr);
    EXPECT_EQ(comparer->RefCount(), 1);
    EXPECT_TRUE(comparer->IsShareable());

    auto* second = new VZCComparePolicy(CollateTexts);
    // CopySlots replaces second's comparer with first's, so second now orders by bytes: 'B' (0x42)
    // comes before 'a' (0x61).
    second->CopySlots(*first);
    EXPECT_EQ(second->Comparer().Get(), comparer);
    EXPECT_EQ(comparer->RefCount(), 2);
    EXPECT_LT(Compare(*second, "B", "a"), 0); // now plain byte order

    delete first;
    // Deleting first drops one reference; second still holds the comparer and still compares with
    // it.
    EXPECT_EQ(comparer->RefCount(), 1);
    EXPECT_LT(Compare(*second, "B", "a"), 0);
    delete second; // the comparer goes with it (the sanitizer build checks)
}

TEST(VZCComparePolicyTest, CloneSharesOnlyShareablePolicies) {
    VZCComparePolicy policy(CompareTextsOrZero);
    VZCShared* clone = policy.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, &policy);
    EXPECT_TRUE(clone->IsShareable());
    EXPECT_EQ(clone->AsComparePolicy()->Comparer().Get(), policy.Comparer().Get());
    // The clone is shareable, so cloning it again returns the clone itself.
    EXPECT_EQ(clone->Clone(), clone);
    delete clone;
}

} // namespace
