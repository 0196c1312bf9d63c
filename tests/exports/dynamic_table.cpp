// readDynamicTable: .dynsym, its string table and the DT_NEEDED entries of
// .dynamic, found through the section headers.
//
//   not ELF, not 64-bit, other byte order   refused: the layouts below are
//                                           those of ELF64 in native order
//   a header, table or name outside the     refused, never read past the end
//   file (truncated or corrupt file)
//   no .dynsym or no .dynamic               an empty list (a static object)
//   entry sizes other than the ELF64 ones   refused
//
// Every structure is copied out of the byte buffer, since nothing in the file
// is guaranteed to be aligned for a direct read.
#include "dynamic_table.hpp"

#include <elf.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace zul::test {
namespace {

class ElfFile {
public:
    explicit ElfFile(const std::string& path) : path_(path) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size < 0) {
            fail("cannot be opened");
        }
        bytes_.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(bytes_.data(), static_cast<std::streamsize>(size))) {
            fail("cannot be read");
        }
    }

    // A copy of the T at `offset`.
    template <typename T>
    T read(std::uint64_t offset) const {
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) {
            fail("is truncated or corrupt");
        }
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return value;
    }

    // The NUL-terminated name at `offset` of the string table `strings`.
    std::string name(const Elf64_Shdr& strings, std::uint64_t offset) const {
        if (strings.sh_offset > bytes_.size() || bytes_.size() - strings.sh_offset < strings.sh_size ||
            offset >= strings.sh_size) {
            fail("has a name outside its string table");
        }
        const char* begin = bytes_.data() + strings.sh_offset + offset;
        const std::size_t room = static_cast<std::size_t>(strings.sh_size - offset);
        const void* end = std::memchr(begin, '\0', room);
        if (end == nullptr) {
            fail("has an unterminated name");
        }
        return std::string(begin, static_cast<const char*>(end));
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(path_ + " " + what);
    }

private:
    std::string path_;
    std::vector<char> bytes_;
};

std::vector<Elf64_Shdr> sections(const ElfFile& file) {
    const auto header = file.read<Elf64_Ehdr>(0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        file.fail("is not an ELF file");
    }
    const unsigned char nativeOrder =
        std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != nativeOrder) {
        file.fail("is not a 64-bit ELF file of this machine's byte order");
    }
    if (header.e_shnum != 0 && header.e_shentsize != sizeof(Elf64_Shdr)) {
        file.fail("has section headers of an unknown size");
    }
    std::vector<Elf64_Shdr> all;
    for (std::uint16_t i = 0; i < header.e_shnum; ++i) {
        all.push_back(file.read<Elf64_Shdr>(header.e_shoff + std::uint64_t{i} * sizeof(Elf64_Shdr)));
    }
    return all;
}

const Elf64_Shdr& linkedSection(const ElfFile& file, const std::vector<Elf64_Shdr>& all,
                                const Elf64_Shdr& section) {
    if (section.sh_link >= all.size()) {
        file.fail("links a section that does not exist");
    }
    return all[section.sh_link];
}

void readSymbols(const ElfFile& file, const std::vector<Elf64_Shdr>& all, const Elf64_Shdr& dynsym,
                 DynamicTable& table) {
    if (dynsym.sh_entsize != sizeof(Elf64_Sym)) {
        file.fail("has symbols of an unknown size");
    }
    const Elf64_Shdr& strings = linkedSection(file, all, dynsym);
    const std::uint64_t count = dynsym.sh_size / sizeof(Elf64_Sym);
    // Entry 0 is the reserved null symbol.
    for (std::uint64_t i = 1; i < count; ++i) {
        const auto symbol = file.read<Elf64_Sym>(dynsym.sh_offset + i * sizeof(Elf64_Sym));
        const unsigned binding = ELF64_ST_BIND(symbol.st_info);
        const unsigned type = ELF64_ST_TYPE(symbol.st_info);
        table.symbols.push_back(DynamicSymbol{
            file.name(strings, symbol.st_name),
            symbol.st_shndx != SHN_UNDEF,
            binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE,
            type == STT_FUNC || type == STT_GNU_IFUNC,
        });
    }
}

void readNeeded(const ElfFile& file, const std::vector<Elf64_Shdr>& all, const Elf64_Shdr& dynamic,
                DynamicTable& table) {
    if (dynamic.sh_entsize != sizeof(Elf64_Dyn)) {
        file.fail("has dynamic entries of an unknown size");
    }
    const Elf64_Shdr& strings = linkedSection(file, all, dynamic);
    const std::uint64_t count = dynamic.sh_size / sizeof(Elf64_Dyn);
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto entry = file.read<Elf64_Dyn>(dynamic.sh_offset + i * sizeof(Elf64_Dyn));
        if (entry.d_tag == DT_NULL) {
            break;
        }
        if (entry.d_tag == DT_NEEDED) {
            table.needed.push_back(file.name(strings, entry.d_un.d_val));
        }
    }
}

}  // namespace

DynamicTable readDynamicTable(const std::string& path) {
    const ElfFile file(path);
    const std::vector<Elf64_Shdr> all = sections(file);
    DynamicTable table;
    for (const Elf64_Shdr& section : all) {
        if (section.sh_type == SHT_DYNSYM) {
            readSymbols(file, all, section, table);
        } else if (section.sh_type == SHT_DYNAMIC) {
            readNeeded(file, all, section, table);
        }
    }
    return table;
}

std::set<std::string> exportedNames(const DynamicTable& table) {
    std::set<std::string> names;
    for (const DynamicSymbol& symbol : table.symbols) {
        if (symbol.defined && symbol.global) {
            names.insert(symbol.name);
        }
    }
    return names;
}

}  // namespace zul::test
