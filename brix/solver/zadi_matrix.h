#pragma once
// Rotations between global axes, coordinate-system axes and member axes; block-wise rotation of vectors and
// matrices; packing of six-component quantities by the active DOF; small dense-matrix routines.
// A stored rotation T[0..8] is read row by row, T(r, c) = T[3r + c]; its columns are the local axes in global
// components, so T·v turns local components into global ones and Tᵀ·v global into local.
// Angles are radians; sines and cosines below 1e-5 in magnitude count as exactly 0.

// Rotation of a coordinate system from its three angles; rows = local axes.
void zadi_rot_winkel(double a, double b, double c, double T[9]);

// Rotation of a member from its three angles (rotation about the member axis, inclination, direction): the
// transpose of zadi_rot_winkel, columns = member axes. Returns T.
double *zadi_stab_rotation(double T[9], const double winkel[3]);

// Rotates count vectors of len doubles (len a multiple of 3) in place, three components at a time:
// sense +1 Tᵀ·v (global into local), sense -1 T·v (local into global).
void zadi_trans_vec(double *v, const double *T, int len, int count, int sense);

// Rotates count doubles in place, triple by triple (a remainder of fewer than 3 stays):
// sense +1 T·v, sense -1 Tᵀ·v.
void zadi_trans_vec3(double *v, const double *T, int count, int sense);

// Rotates the square matrix K of order n (a multiple of 3) in 3×3 blocks:
// sense -1 K := B·K·Bᵀ (local into global), sense +1 K := Bᵀ·K·B, B = blockdiag(T, …, T).
void zadi_trans_mat(double *K, const double *T, int n, int sense);

// Copies the active slots (flag != 0) of six values in order. Returns their count.
int zadi_dof_pack(const double ex[6], double *packed, const char flags[6]);
int zadi_dof_pack_int(const int ex[6], int *packed, const char flags[6]);

// Fills six slots from the packed values in order, inactive slots with fill. Returns 1.
int zadi_dof_unpack(const double *packed, const char flags[6], double ex[6], double fill);
int zadi_dof_unpack_int(const int *packed, const char flags[6], int ex[6], int fill);

// C (m×p) = A (m×n) · B (n×p), all three stored column by column. C must not overlap A or B.
void zadi_matmul(const double *A, const double *B, double *C, int m, int n, int p);

// Each of the count rows of 12 doubles in S becomes row · M (M 12×12, row by row).
void zadi_matmul_rechts(const double *M, double *S, int count);

// Copies rows r0 … r0+nr-1, columns c0 … c0+nc-1 (1-based) of the m×n source into the top left of the dm×dn
// target (both row by row). Returns 1, or 0 without copying when the block does not fit or a size is not positive.
int zadi_teilmatrix(const double *src, double *dst, int m, int n, int dm, int dn, int r0, int c0, int nr, int nc);
