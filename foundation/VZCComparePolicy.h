// Compare policies and search keys: how sorted containers order their items.
// A container holds a policy; two items are compared by wrapping their texts
// into search keys and running CompareKeys through it. The policy's comparer
// wraps a plain compare function, so a container changes its order by taking
// a policy around another function.
#pragma once

#include "foundation/VZCShared.h"
#include "foundation/VZCString.h"

#include <cstdint>

class VZCSearchKey;

// A compare function of two zero-terminated texts: negative, 0 or positive.
using VZCTextCompareFunction = int (*)(const char* a, const char* b);

class VZCComparePolicy : public VZCShared {
public:
    // The comparer slot holds a comparer around the function; the other slots are empty.
    explicit VZCComparePolicy(VZCTextCompareFunction function);
    VZCComparePolicy(const VZCComparePolicy& other);
    ~VZCComparePolicy() override;

    VZCComparePolicy* AsComparePolicy() override { return this; }
    VZCShared* Clone() override;

    // Takes the other policy's next-part, key-part and comparer slots.
    void CopySlots(const VZCComparePolicy& other);

    const VZCSharedRef& KeyPartPolicy() const { return m_KeyPart; }
    const VZCSharedRef& Comparer() const { return m_Comparer; }
    const VZCSharedRef& NextPartPolicy() const { return m_NextPart; }

private:
    VZCSharedRef m_KeyPart;
    VZCSharedRef m_Comparer;
    VZCSharedRef m_NextPart;
    VZCSharedRef m_Reserved;
};

class VZCFunctionComparer : public VZCShared {
public:
    explicit VZCFunctionComparer(VZCTextCompareFunction function) : m_Function(function) {}
    VZCFunctionComparer(const VZCFunctionComparer& other);
    ~VZCFunctionComparer() override;

    VZCFunctionComparer* AsFunctionComparer() override { return this; }
    VZCShared* Clone() override;

    // The function applied to the texts of the two keys.
    int32_t Compare(const VZCSearchKey& a, const VZCSearchKey& b) const;
    VZCTextCompareFunction Function() const { return m_Function; }

private:
    VZCTextCompareFunction m_Function;
    // A table the comparer owns; no comparer of this program has one.
    uint8_t* m_Table = nullptr;
};

// One part of a key. Keys of this program have a single part.
class VZCSearchKey {
public:
    explicit VZCSearchKey(const VZCStringView& text) : m_Text(text) {}
    VZCSearchKey(const VZCSearchKey&) = delete;
    VZCSearchKey& operator=(const VZCSearchKey&) = delete;
    ~VZCSearchKey();

    // Takes the key-part policy; an empty handle changes nothing. Policies
    // that split keys into parts do not occur, so no part is built.
    void SetPolicy(const VZCSharedRef& handle);
    VZCSearchKey* Next() const { return m_Next; }
    const VZCString& Text() const { return m_Text; }

private:
    VZCString m_Text;
    VZCSearchKey* m_Next = nullptr;
    VZCSharedRef m_PartPolicy;
    VZCSharedRef m_Reserved;
};

// The order of two keys under the policy; 0 when the policy has no comparer.
int32_t CompareKeys(const VZCComparePolicy& policy, VZCSearchKey& a, VZCSearchKey& b);
// The list box's default order: plain byte order (as strcmp). A null text
// counts as "", so empty items sort first and the order stays consistent.
int CompareTextsOrZero(const char* a, const char* b);
