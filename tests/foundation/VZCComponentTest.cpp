/*
 * Tests VZCComponent's default answers, its property protocol through the Sample subclass, and
 * ReadHandler, which reads a byte stream and may create a script scope. When a scope is created it
 * joins VZCScopeList, unless the component's kind is an event script, and it leaves the list when
 * the component is destroyed. The last test checks that destroying a component deletes the
 * children appended to it.
 */
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCComponent.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A component with one property of each type: 1 integer, 2 logical, 3 string.
class Sample : public VZCComponent {
public:
    int32_t DescribeProperty(int32_t id, int32_t* nameId) override {
        // The name id is 1299 plus the property id, for example 1300 for property 1.
        if (nameId)
            *nameId = 1299 + id;
        switch (id) {
        case 1: return kPropertyTypeInteger;
        case 2: return kPropertyTypeLogical;
        case 3: return kPropertyTypeString;
        default: return kPropertyTypeUnknown;
        }
    }
    int32_t GetIntProperty(int32_t id, int32_t* out) override {
        // CheckPropertyType answers a nonzero code for a wrong type or an unknown id. It runs
        // before the null check, so an unknown id never reaches the output.
        if (int32_t code = CheckPropertyType(id, kPropertyTypeInteger))
            return code;
        if (out == nullptr)
            return kPropertyInvalidParameter;
        *out = m_Value;
        return kPropertyOk;
    }
    int32_t SetIntProperty(int32_t id, int32_t value) override {
        if (int32_t code = CheckPropertyType(id, kPropertyTypeInteger))
            return code;
        m_Value = value;
        return kPropertyOk;
    }
    int32_t m_Value = 5;
};

class EventScriptLike : public VZCComponent {
public:
    int32_t GetKind() override { return kKindEventScript; }
};

TEST(VZCComponentTest, DefaultsAnswerNoSuchProperty) {
    VZCComponent c;
    int32_t i = 0;
    VZCBool b = 0;
    VZCString s;
    EXPECT_EQ(c.GetIntProperty(1, &i), kPropertyUnknown);
    EXPECT_EQ(c.SetIntProperty(1, 2), kPropertyUnknown);
    EXPECT_EQ(c.GetBoolProperty(2, &b), kPropertyUnknown);
    EXPECT_EQ(c.SetBoolProperty(2, 1), kPropertyUnknown);
    EXPECT_EQ(c.GetStringProperty(3, &s), kPropertyUnknown);
    EXPECT_EQ(c.SetStringProperty(3, "x"), kPropertyUnknown);
    EXPECT_EQ(c.DescribeProperty(1, nullptr), kPropertyTypeUnknown);
    EXPECT_EQ(c.GetTag(), 0);
    EXPECT_EQ(c.GetKind(), kKindPlain);
    // The defaults for Update, Activate and Deactivate answer 1, not 0.
    EXPECT_EQ(c.Update(0), 1);
    EXPECT_EQ(c.Activate(), 1);
    EXPECT_EQ(c.Deactivate(), 1);
    EXPECT_EQ(c.GetCanvas(), nullptr);
    EXPECT_TRUE(c.GetDataPath().IsEmpty());
}

TEST(VZCComponentTest, PropertyProtocolAnswersByType) {
    Sample c;
    int32_t value = 0;
    const struct {
        const char* why;
        int32_t id;
        int32_t expected;
    } cases[] = {
        {"integer property", 1, kPropertyOk},
        {"logical property asked as integer", 2, kPropertyWrongType},
        {"string property asked as integer", 3, kPropertyWrongType},
        {"unknown id", 9, kPropertyUnknown},
    };
    // Each case is tried with both Get and Set, which must answer the same code.
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        EXPECT_EQ(c.GetIntProperty(t.id, &value), t.expected);
        EXPECT_EQ(c.SetIntProperty(t.id, 7), t.expected);
    }
    // A null output for a valid integer property gives kPropertyInvalidParameter. The Set calls in
    // the loop left the value at 7.
    EXPECT_EQ(c.GetIntProperty(1, nullptr), kPropertyInvalidParameter);
    EXPECT_EQ(c.GetIntProperty(1, &value), kPropertyOk);
    EXPECT_EQ(value, 7);
}

TEST(VZCComponentTest, PropertyThirtyTwoPassesEveryTypeCheck) {
    VZCComponent plain;
    Sample sample;
    // Property 32 passes the type check for every type, on the base class and on Sample alike.
    for (int32_t type : {1, 2, 3, 4}) {
        EXPECT_EQ(plain.CheckPropertyType(32, type), kPropertyOk);
        EXPECT_EQ(sample.CheckPropertyType(32, type), kPropertyOk);
    }
}

TEST(VZCComponentTest, ReadHandlerWithoutScope) {
    // With the flag clear, ReadHandler succeeds and creates no scope.
    const uint8_t data[] = {0x00, 0x00};
    VZCBinaryStream stream(data, sizeof data);
    VZCComponent c;
    EXPECT_TRUE(c.ReadHandler(stream));
    EXPECT_EQ(c.GetScope(), nullptr);
}

TEST(VZCComponentTest, ReadHandlerScopeEntersTheGlobalListAndLeavesWithTheComponent) {
    const uint8_t data[] = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00}; // flag, no sets, no procedures
    const int32_t before = VZCScopeList::List().Count();
    VZCScriptScope* scope = nullptr;
    {
        VZCBinaryStream stream(data, sizeof data);
        VZCComponent c;
        ASSERT_TRUE(c.ReadHandler(stream));
        scope = c.GetScope();
        ASSERT_NE(scope, nullptr);
        // The scope records the component that owns it.
        EXPECT_EQ(scope->GetOwner(), &c);
        EXPECT_TRUE(VZCScopeList::Contains(scope));
        EXPECT_EQ(VZCScopeList::List().Count(), before + 1);
    }
    // Destroying the component at the end of the block takes its scope out of the list.
    EXPECT_EQ(VZCScopeList::List().Count(), before);
}

TEST(VZCComponentTest, EventScriptScopesStayOutOfTheGlobalList) {
    const uint8_t data[] = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
    const int32_t before = VZCScopeList::List().Count();
    VZCBinaryStream stream(data, sizeof data);
    EventScriptLike c;
    // Because GetKind answers kKindEventScript, the scope is created but never added to the list.
    ASSERT_TRUE(c.ReadHandler(stream));
    ASSERT_NE(c.GetScope(), nullptr);
    EXPECT_FALSE(VZCScopeList::Contains(c.GetScope()));
    EXPECT_EQ(VZCScopeList::List().Count(), before);
}

TEST(VZCComponentTest, ReadHandlerFailsOnATruncatedStream) {
    // The cases are the 6-byte stream cut to 0, 1, 2 and 5 bytes; each must fail.
    const std::vector<std::vector<uint8_t>> cases = {{}, {0x00}, {0x00, 0x01}, {0x00, 0x01, 0x00, 0x00, 0x00}};
    for (const auto& bytes : cases) {
        VZCBinaryStream stream(bytes.data(), bytes.size());
        VZCComponent c;
        EXPECT_FALSE(c.ReadHandler(stream)) << bytes.size() << " bytes";
    }
}

TEST(VZCComponentTest, DeletingAComponentDeletesItsChildren) {
    struct Child : VZCObject {
        explicit Child(int* d) : deaths(d) {}
        ~Child() override { ++*deaths; }
        int* deaths;
    };
    int deaths = 0;
    {
        VZCComponent parent;
        // The parent owns the appended children and deletes them when it is destroyed.
        parent.Children().Append(new Child(&deaths));
        parent.Children().Append(new Child(&deaths));
    }
    EXPECT_EQ(deaths, 2);
}

} // namespace
