// A factory's table: rows of a named id constant and the constructor of the
// class that serves it. The ids get their values at start-up, so rows point
// at the constants; the first row whose id equals the asked one decides.
#pragma once

#include <iterator>
#include <new>
#include <vector>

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

// A table whose rows the subsystems owning the classes add before main, in
// the order of building; it is ready before any initializer runs, so the
// order of the program's initializers does not matter.
template <class Row>
class CreatorTable {
public:
    constexpr CreatorTable() = default;

    void Add(const Row& row) { m_Rows.push_back(row); }
    // The row for the id, or null.
    template <class Id>
    const Row* Find(const Id& id) const {
        return FindFactoryRow(m_Rows, id);
    }

private:
    std::vector<Row> m_Rows;
};
