// The dynamic symbol tables of the built libraries: the polynomial library
// exports exactly its eight C functions, by their plain names, and nothing of
// its inside; each stand-in exports only names of its own prefix; and the
// polynomial library is linked against the six siblings dynamically; the
// extension library exports exactly its own C functions, and the main library
// does not need it (only its users' C++ calls do).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dynamic_table.hpp"

namespace {

using zul::test::DynamicSymbol;
using zul::test::DynamicTable;
using zul::test::exportedNames;
using zul::test::readDynamicTable;

const std::set<std::string> kPolynomialFunctions = {
    "cmath_solveQuadratic",
    "cmath_solveCubic",
    "cmath_solveQuartic",
    "cmath_solveMaxDegreeQuartic",
    "cmath_solveForYEqualsXPlusXXXKMinusC",
    "cmath_solvePolynomialNumerically",
    "cmath_fitThirdOrderPolynomial",
    "cmath_fitThirdOrderPolynomialVector",
};

const std::set<std::string> kExtensionFunctions = {
    "cmathx_statusName",   "cmathx_evaluate",     "cmathx_evaluateComplex",
    "cmathx_backwardError", "cmathx_complexRoots", "cmathx_polyfit",
    "cmathx_certifiedRoots", "cmathx_refineRoot",
};

// "a, b, c" for failure messages.
std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "(none)" : text;
}

std::set<std::string> without(const std::set<std::string>& from, const std::set<std::string>& drop) {
    std::set<std::string> rest;
    for (const std::string& name : from) {
        if (drop.count(name) == 0) {
            rest.insert(name);
        }
    }
    return rest;
}

// The file name without its directory and without ".so" and what follows.
std::string libraryStem(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t so = name.find(".so");
    return so == std::string::npos ? name : name.substr(0, so);
}

class PolynomialLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table = new DynamicTable(readDynamicTable(ZUL_POLY_LIBRARY)); }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
    }
    static DynamicTable* table;
};

DynamicTable* PolynomialLibrary::table = nullptr;

TEST_F(PolynomialLibrary, ExportsExactlyTheEightFunctions) {
    const std::set<std::string> exported = exportedNames(*table);
    EXPECT_EQ(exported, kPolynomialFunctions)
        << "in " << ZUL_POLY_LIBRARY << "\n  missing:    " << joined(without(kPolynomialFunctions, exported))
        << "\n  unexpected: " << joined(without(exported, kPolynomialFunctions));
    for (const DynamicSymbol& symbol : table->symbols) {
        if (symbol.defined && symbol.global) {
            EXPECT_TRUE(symbol.function) << symbol.name << " is exported, but not as a function";
        }
    }
}

// The two internal functions must not be reachable, neither under their C
// names nor mangled, nor be taken from another library.
TEST_F(PolynomialLibrary, ShowsNothingOfItsInside) {
    for (const DynamicSymbol& symbol : table->symbols) {
        for (const char* internal : {"solveCubicArray", "fitSecondOrderPolynomial"}) {
            EXPECT_EQ(symbol.name.find(internal), std::string::npos)
                << symbol.name << (symbol.defined ? " is defined" : " is referenced")
                << " in the dynamic table";
        }
    }
}

TEST_F(PolynomialLibrary, NeedsTheSixSiblings) {
    std::set<std::string> needed;
    for (const std::string& entry : table->needed) {
        needed.insert(libraryStem(entry));
    }
    const std::set<std::string> siblings = {
        "libzulstdv142_x64", "libzulstvm142_x64", "libzulmthc142_x64",
        "libzulmath142_x64", "libzulmthl142_x64", "libzulsys142_x64",
    };
    EXPECT_EQ(without(siblings, needed), std::set<std::string>{})
        << "not among the needed libraries of " << ZUL_POLY_LIBRARY;
}

TEST(ExtensionLibrary, ExportsExactlyItsFunctions) {
    const DynamicTable table = readDynamicTable(ZUL_EXTENSION_LIBRARY);
    const std::set<std::string> exported = exportedNames(table);
    EXPECT_EQ(exported, kExtensionFunctions)
        << "in " << ZUL_EXTENSION_LIBRARY << "\n  missing:    "
        << joined(without(kExtensionFunctions, exported))
        << "\n  unexpected: " << joined(without(exported, kExtensionFunctions));
}

TEST_F(PolynomialLibrary, DoesNotNeedTheExtension) {
    for (const std::string& entry : table->needed) {
        EXPECT_NE(libraryStem(entry), "libzulmthx142_x64") << ZUL_POLY_LIBRARY;
    }
}

// A reader that took a broken file for an empty table would let the tests
// above pass on nothing.
TEST(DynamicTableReader, RefusesWhatIsNotALibrary) {
    const std::string text = ::testing::TempDir() + "zul_not_elf.txt";
    std::ofstream(text) << "not an ELF file\n";
    EXPECT_THROW(readDynamicTable(text), std::runtime_error);

    // The ELF header of the library, without its sections.
    std::ifstream library(ZUL_POLY_LIBRARY, std::ios::binary);
    std::vector<char> head(256);
    ASSERT_TRUE(library.read(head.data(), static_cast<std::streamsize>(head.size())));
    const std::string truncated = ::testing::TempDir() + "zul_truncated.so";
    std::ofstream(truncated, std::ios::binary).write(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_THROW(readDynamicTable(truncated), std::runtime_error);

    EXPECT_THROW(readDynamicTable(::testing::TempDir() + "zul_no_such_file.so"), std::runtime_error);
    std::remove(text.c_str());
    std::remove(truncated.c_str());
}

struct StandIn {
    const char* path;
    const char* prefix;
};

void PrintTo(const StandIn& standIn, std::ostream* out) {
    *out << standIn.path << " (" << standIn.prefix << ")";
}

class StandInLibrary : public ::testing::TestWithParam<StandIn> {};

TEST_P(StandInLibrary, ExportsOnlyItsOwnPrefix) {
    const StandIn& standIn = GetParam();
    const std::set<std::string> exported = exportedNames(readDynamicTable(standIn.path));
    std::set<std::string> foreign;
    for (const std::string& name : exported) {
        if (name.rfind(standIn.prefix, 0) != 0) {
            foreign.insert(name);
        }
    }
    EXPECT_FALSE(exported.empty()) << standIn.path << " exports nothing";
    EXPECT_EQ(foreign, std::set<std::string>{})
        << standIn.path << " exports names without the prefix " << standIn.prefix << ": "
        << joined(foreign);
}

INSTANTIATE_TEST_SUITE_P(
    Siblings, StandInLibrary,
    ::testing::Values(StandIn{ZUL_VECTORD_LIBRARY, "cstd_vectord_"},
                      StandIn{ZUL_POINTS_LIBRARY, "cstd_vector_cmath_vect_"},
                      StandIn{ZUL_NMMATRIX_LIBRARY, "cmath_nmmatrix_"},
                      StandIn{ZUL_MATRIX2_LIBRARY, "cmath_matrix_"},
                      StandIn{ZUL_SCALAR_LIBRARY, "cmath_double_"},
                      StandIn{ZUL_CLEANUP_LIBRARY, "csys_cleanup"}),
    [](const ::testing::TestParamInfo<StandIn>& entry) { return libraryStem(entry.param.path).substr(3); });

}  // namespace
