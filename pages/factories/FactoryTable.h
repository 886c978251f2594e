// A factory's table: rows of a named id constant and the constructor of the
// class that serves it. The ids get their values at start-up, so rows point
// at the constants; the first row whose id equals the asked one decides.
#pragma once

#include <iterator>
#include <new>

template <class Id, class Maker>
struct FactoryRow {
    const Id* id;
    Maker make;
};

template <class Base, class Derived>
Base* MakeDefault() {
    return new (std::nothrow) Derived;
}

// The row for the id in a table (any range of rows), or null.
template <class Table, class Id>
auto FindFactoryRow(const Table& rows, const Id& id) -> decltype(&*std::begin(rows)) {
    for (const auto& row : rows)
        if (*row.id == id)
            return &row;
    return nullptr;
}
