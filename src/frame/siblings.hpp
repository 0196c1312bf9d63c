// The sibling libraries the library calls, through their C interfaces only.
//
//   zulstdv142_x64  cstd_vectord: construct, constructCopy, destruct (as a
//                   cleanup destroy), resize, getSize, pushBack,
//                   getBeginSizeConst, getBeginSize, getBegin
//   zulstvm142_x64  cstd_vector_cmath_vect_getBeginSizeConst
//   zulmthc142_x64  cmath_nmmatrix: construct, constructRowsColsVal, resize,
//                   solve, eigenvalues, destruct (as a cleanup destroy)
//   zulmath142_x64  cmath_matrix_initInverse, cmath_matrix_mapPoint
//   zulmthl142_x64  cmath_double_equal, cmath_double_max
//   zulsys142_x64   csys_cleanupExecute_
#ifndef ZULMTHV_FRAME_SIBLINGS_HPP
#define ZULMTHV_FRAME_SIBLINGS_HPP

#include "zulmath142_x64.h"
#include "zulmthc142_x64.h"
#include "zulmthl142_x64.h"
#include "zulstdv142_x64.h"
#include "zulstvm142_x64.h"
#include "zulsys142_x64.h"

#endif
