#include "script/VZCScriptScope.h"

#include "foundation/VZCBinaryStream.h"

VZCBool VZCScriptScope::Read(VZCBinaryStream& stream) {
    int16_t sets = 0;
    if (!stream.ReadInt16BE(sets) || sets != 0)
        return 0;
    int16_t procedures = 0;
    if (!stream.ReadInt16BE(procedures) || procedures != 0)
        return 0;
    return 1;
}
