// The dynamic symbol table and the needed libraries of an ELF shared library,
// read from the file itself, so that the symbol tests need no binary tools.
#ifndef ZUL_TESTS_EXPORTS_DYNAMIC_TABLE_HPP
#define ZUL_TESTS_EXPORTS_DYNAMIC_TABLE_HPP

#include <set>
#include <string>
#include <vector>

namespace zul::test {

struct DynamicSymbol {
    std::string name;
    bool defined;   // has a section: the library provides it
    bool global;    // global, weak or unique binding: others can bind to it
    bool function;  // a function (or an indirect function)
};

struct DynamicTable {
    std::vector<DynamicSymbol> symbols;  // .dynsym without its null entry
    std::vector<std::string> needed;     // DT_NEEDED, in order
};

// Reads the 64-bit ELF file at `path` (of this machine's byte order). Throws
// std::runtime_error naming the file when it cannot be read or is not such a
// file, or when a table or name lies outside it.
DynamicTable readDynamicTable(const std::string& path);

// The names of the symbols that the library exports: defined, with a global
// binding.
std::set<std::string> exportedNames(const DynamicTable& table);

}  // namespace zul::test

#endif
