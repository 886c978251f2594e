/*
 * Policies, function comparers, search keys and CompareKeys. CompareKeys follows a policy's
 * next-part chain before it applies the comparer slot. Clone hands out a shareable object as
 * itself; otherwise it makes a copy and marks that copy shareable.
 */
#include "foundation/VZCComparePolicy.h"

#include <cstring>
#include <new>

// ---- VZCComparePolicy ---------------------------------------------------------------
VZCComparePolicy::VZCComparePolicy(VZCTextCompareFunction function) {
    // The comparer is built locally and handed to MakeUnique together with the slot to fill.
    VZCFunctionComparer comparer(function);
    comparer.MakeUnique(m_Comparer);
}

// Copies three slots; m_Reserved is left empty in the copy.
VZCComparePolicy::VZCComparePolicy(const VZCComparePolicy& other) : VZCShared(other) {
    m_KeyPart = other.m_KeyPart;
    m_Comparer = other.m_Comparer;
    m_NextPart = other.m_NextPart;
}

VZCComparePolicy::~VZCComparePolicy() {
    m_Reserved.Release();
    m_NextPart.Release();
    m_Comparer.Release();
    m_KeyPart.Release();
}

VZCShared* VZCComparePolicy::Clone() {
    if (IsShareable())
        return this;
    // nothrow: a failed allocation answers null rather than throwing.
    auto* copy = new (std::nothrow) VZCComparePolicy(*this);
    if (copy != nullptr)
        copy->SetShareable(1);
    return copy;
}

// Leaves m_Reserved and the shareable mark as they were.
void VZCComparePolicy::CopySlots(const VZCComparePolicy& other) {
    m_NextPart = other.m_NextPart;
    m_KeyPart = other.m_KeyPart;
    m_Comparer = other.m_Comparer;
}

// ---- VZCFunctionComparer --------------------------------------------------------------
VZCFunctionComparer::VZCFunctionComparer(const VZCFunctionComparer& other)
    : VZCShared(other), m_Function(other.m_Function) {}

VZCFunctionComparer::~VZCFunctionComparer() { delete[] m_Table; }

VZCShared* VZCFunctionComparer::Clone() {
    if (IsShareable())
        return this;
    auto* copy = new (std::nothrow) VZCFunctionComparer(*this);
    if (copy != nullptr)
        copy->SetShareable(1);
    return copy;
}

int32_t VZCFunctionComparer::Compare(const VZCSearchKey& a, const VZCSearchKey& b) const {
    // With no function, every pair compares equal.
    if (m_Function == nullptr)
        return 0;
    return m_Function(a.Text().Text(), b.Text().Text());
}

// ---- VZCSearchKey -----------------------------------------------------------------------
VZCSearchKey::~VZCSearchKey() {
    delete m_Next;
    m_PartPolicy.Release();
    m_Reserved.Release();
}

void VZCSearchKey::SetPolicy(const VZCSharedRef& handle) {
    // An empty handle keeps the policy already held.
    if (handle.IsEmpty())
        return;
    m_PartPolicy = handle;
}

// ---- comparisons ---------------------------------------------------------------------------
int32_t CompareKeys(const VZCComparePolicy& policy, VZCSearchKey& a, VZCSearchKey& b) {
    a.SetPolicy(policy.KeyPartPolicy());
    b.SetPolicy(policy.KeyPartPolicy());
    int32_t result = 0;
    // The next-part policy decides first, and only a tie (0) falls through to the comparer.
    // Single-part keys have no Next, so the comparer gets a and b themselves: with
    // CompareTextsOrZero, "abc" against "abd" gives a negative result.
    if (VZCShared* next = policy.NextPartPolicy().Get()) {
        const VZCComparePolicy* nextPolicy = next->AsComparePolicy();
        if (nextPolicy != nullptr && a.Next() != nullptr && b.Next() != nullptr)
            result = CompareKeys(*nextPolicy, *a.Next(), *b.Next());
    }
    if (result != 0)
        return result;
    VZCShared* held = policy.Comparer().Get();
    const VZCFunctionComparer* comparer = held ? held->AsFunctionComparer() : nullptr;
    if (comparer == nullptr)
        return 0;
    if (a.Next() != nullptr && b.Next() != nullptr)
        return comparer->Compare(*a.Next(), *b.Next());
    return comparer->Compare(a, b);
}

int CompareTextsOrZero(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : ""); }
