// What a subsystem that owns display objects, actions or media players uses
// to add its classes to the page engine's factories from its installer.
// Each call names the id constant itself, which is numbered only later.
#pragma once

#include "pages/Factories.h"
#include "pages/factories/FactoryTable.h"

#include <new>

template <class T>
VZCAction* MakeActionCopy(const VZCAction& source) {
    T* copy = new (std::nothrow) T;
    if (copy == nullptr)
        return nullptr;
    const auto* from = dynamic_cast<const T*>(&source);
    if (from == nullptr) {
        delete copy;
        return nullptr;
    }
    copy->CopyFrom(*from);
    return copy;
}

template <class T>
void AddDisplayObjectClass(const VZCObjectTypeId& type) {
    AddDisplayObjectCreator(&type, &MakeDefault<VZCDisplayObjectBase, T>);
}
template <class T>
void AddDisplayObjectClass(const VZCObjectTypeId&&) = delete;

template <class T>
void AddActionClass(const VZCActionTypeId& id) {
    AddActionCreator(&id, &MakeDefault<VZCAction, T>, &MakeActionCopy<T>);
}
template <class T>
void AddActionClass(const VZCActionTypeId&&) = delete;

template <class T>
void AddMediaPlayerClass(const VZCPlayerKindId& kind) {
    AddMediaPlayerCreator(&kind, &MakeDefault<VZCMediaClipBase, T>);
}
template <class T>
void AddMediaPlayerClass(const VZCPlayerKindId&&) = delete;
