// The built-in procedures: the program-wide table that gives a procedure id
// its kind of work, and the work of each kind (random numbers, points and
// rects, hit tests, INI files, number texts).
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCComponent;
class VZCVariableSet;

enum VZCBuiltinKind : int32_t {
    kBuiltinRandom = 1,        // n: a number from 1 to n
    kBuiltinShuffle = 2,       // target, m, n: m distinct numbers from 1 to n into a variable
    kBuiltinPoint = 3,         // x, y
    kBuiltinRect = 4,          // left, top, right, bottom
    kBuiltinHitTest = 5,       // object, point
    kBuiltinIniNumber = 6,     // section, key, default, file
    kBuiltinIniString = 7,     // section, key, default, file
    kBuiltinWriteIniNumber = 8, // section, key, number, file
    kBuiltinWriteIniString = 9, // section, key, string, file
    kBuiltinNumberText = 10,   // n
};

class VZCBuiltinProcedure : public VZCObject {
public:
    VZCBuiltinProcedure() = default;
    VZCBuiltinProcedure(int32_t id, int32_t kind) : m_Id(id), m_Kind(kind) {}
    int32_t m_Id = 0;
    int32_t m_Kind = 0;
};

class VZCBuiltinProcedureSet : public VZCListOf<VZCBuiltinProcedure> {
public:
    // A 16-bit count, then per entry a 16-bit id and a 16-bit kind; the
    // entries are added to those held. 0 when the stream fails.
    VZCBool Read(VZCBinaryStream& stream);
    // The first entry with the id, or null.
    VZCBuiltinProcedure* Find(int32_t id) const;
};

// Does the entry's work with the arguments in element 0 of the last
// parameter variables (the last argument in the last variable); results go
// on the value stack. 0 for an unknown kind, missing parameters or an INI
// file name that is not a plain file name.
VZCBool RunBuiltinProcedure(const VZCBuiltinProcedure& entry, const VZCVariableSet& parameters, VZCComponent* context);
