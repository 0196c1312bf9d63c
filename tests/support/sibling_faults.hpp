// Test support: interposed sibling functions.
//
// A test executable that links the interposer (tests/support/*.cpp, whole
// archive, exported dynamically) defines every status-returning sibling
// function the polynomial library calls, plus the destroy functions. The
// shared libraries bind to these definitions, which record the call, apply a
// planned fault if there is one, and otherwise call through to the real
// sibling function (found with dlsym(RTLD_NEXT, ...)).
//
// Only calls made while recording is on, and not from inside another
// interposed call (a sibling library calling a sibling library, the runner
// calling destroys), are counted and can be made to fail. Live objects are
// counted always, at any depth and whether recording or not: every successful
// construct of a vector of double (construct, constructCopy,
// constructFromArray) or of an N x M matrix (construct, constructRowsColsVal)
// adds one, every successful destruct of one removes one. A construct or
// destruct that a stand-in makes from inside another construct or destruct is
// part of that outer one and not counted again.
//
// The state may be used from any thread; the nesting depth is per thread.
#ifndef ZUL_TESTS_SUPPORT_SIBLING_FAULTS_HPP
#define ZUL_TESTS_SUPPORT_SIBLING_FAULTS_HPP

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace zul::test {

// The interposed status-returning sibling functions.
enum class Sibling : int {
    VectordConstruct,          // cstd_vectord_construct
    VectordConstructCopy,      // cstd_vectord_constructCopy
    VectordResize,             // cstd_vectord_resize
    VectordGetSize,            // cstd_vectord_getSize
    VectordPushBack,           // cstd_vectord_pushBack
    VectordGetBeginSizeConst,  // cstd_vectord_getBeginSizeConst
    VectordGetBeginSize,       // cstd_vectord_getBeginSize
    VectordGetBegin,           // cstd_vectord_getBegin
    PointsGetBeginSizeConst,   // cstd_vector_cmath_vect_getBeginSizeConst
    MatrixConstruct,           // cmath_nmmatrix_construct
    MatrixConstructRowsColsVal,// cmath_nmmatrix_constructRowsColsVal
    MatrixResize,              // cmath_nmmatrix_resize
    MatrixSolve,               // cmath_nmmatrix_solve
    MatrixEigenvalues,         // cmath_nmmatrix_eigenvalues
    Matrix2InitInverse,        // cmath_matrix_initInverse
    Matrix2MapPoint,           // cmath_matrix_mapPoint
    CleanupExecute,            // csys_cleanupExecute_
    Count
};

// The C name of the function, e.g. "cstd_vectord_resize".
const char* siblingName(Sibling function);

// Prints a Sibling by its name in GoogleTest messages.
inline void PrintTo(Sibling function, std::ostream* out) { *out << siblingName(function); }

// Starts recording: clears the call log and every planned fault, and counts
// the calls made from now on.
void startRecording();
// Stops recording and clears the planned faults; the log is kept.
void stopRecording();

// Plans a fault for the `nth` (1-based) recorded call of `function`:
//  - a negative `status`: the call returns it at once, without calling the
//    real function (so a failed construct allocates nothing; it leaves the
//    object empty, as a failed construct of the sibling does);
//  - a zero or positive `status`: the real function runs, and when it
//    succeeds the call returns `status` instead of the real result.
// For csys_cleanupExecute_ the real runner always runs (the library ignores
// the runner's result), then `status` is returned.
// Each planned fault applies once; when several match one call, the one
// planned first applies and the others stay pending. Plan faults after
// startRecording() (which clears them): planning while not recording throws
// std::logic_error, and an `nth` below 1 throws std::invalid_argument.
void injectAt(Sibling function, int nth, std::int32_t status);

// The same for the `nth` (1-based) recorded call of any interposed function.
void injectAtCall(int nth, std::int32_t status);

// Planned faults that have not applied yet: a test can check that the call it
// meant to fail was made.
int pendingFaults();

// Recorded calls since startRecording().
int callCount(Sibling function);
int totalCalls();
// A copy, so that it stays valid while other threads keep recording.
std::vector<Sibling> callLog();
// The log as "name, name, ..." for failure messages.
std::string callLogText();

// Vectors of double and N x M matrices constructed minus destroyed, since the
// process started.
long liveObjects();

// Records while alive: startRecording() on construction, stopRecording() on
// destruction.
class Recording {
public:
    Recording() { startRecording(); }
    ~Recording() { stopRecording(); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

}  // namespace zul::test

#endif
