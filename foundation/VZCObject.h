// The root of nearly every class of the engine.
#pragma once

class VZCObject {
public:
    VZCObject() = default;
    // Copying copies nothing: an object's identity is not a value.
    VZCObject(const VZCObject&) {}
    VZCObject& operator=(const VZCObject&) { return *this; }
    virtual ~VZCObject() = default;
};
