#pragma once
// Records of the model work file "NG7_HNeu.TMP" (unit STEUERUNG.IUNG7, 128 bytes each): the groups follow each
// other from the offsets of SUSIMODELL (MMAT, MAUF, MQUE, MGEL, MKNL, MAUV, MNEU). Little-endian, the rest of a
// record unused.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace quarn {

constexpr int kModelRecordBytes = 128;

struct NG7Knoten { // nodes 1 .. MMAT
    int32_t knoten = 0;
    float x = 0.0f, z = 0.0f; // m
    int32_t auflager = 0;     // support record, 0 none
};

struct NG7Material {     // MMAT+1 .. MAUF
    float e = 0.0f;      // kN/m²
    float alphaT = 0.0f; // 1/K
    std::array<char, 8> name{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};

struct NG7Auflager {                       // MAUF+1 .. MQUE
    double cx = 0.0, cz = 0.0, cphi = 0.0; // kN/m, kN/m, kNm/rad
    float alpha = 0.0f;                    // degrees as written; the analysis keeps radians as a double here
    float frei28 = 0.0f;
};

struct NG7Querschnitt { // MQUE+1 .. MGEL-1
    float i = 0.0f;     // m⁴
    float a = 0.0f;     // m²
    float h = 0.0f;     // m
    float b = 0.0f;     // web width, cm (not read by the analysis)
};

struct NG7Gelenk { // MGEL .. MKNL; record MGEL holds -1, -1, -1 (rigid)
    float cn = 0.0f, cq = 0.0f, cm = 0.0f;
};

struct NG7Knotenlast { // MKNL+1 .. MAUV
    int32_t knoten = 0;
    int32_t lastfall = 0;
    float px = 0.0f, pz = 0.0f; // kN
    float m = 0.0f;             // kNm
    float winkel = 0.0f;        // degrees
};

struct NG7Zwangsverformung { // MAUV+1 .. MNEU, as the input stage writes it
    int32_t knoten = 0;
    int32_t lastfall = 0;
    float dx = 0.0f, dz = 0.0f; // m
    float dphi = 0.0f;          // rad
    float winkel = 0.0f;        // degrees
    int32_t auflager = 0;
};

struct NG7NeuerLastfall { // MNEU+1 .. MNEU+NNEU
    int32_t lastfall = 0;
    struct Paar {
        int32_t lastfall = 0; // 0 ends the list
        float faktor = 0.0f;
    };
    std::array<Paar, 6> paare{};
};

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(NG7Knoten) == 16 && offsetof(NG7Knoten, x) == 4 && offsetof(NG7Knoten, auflager) == 12);
static_assert(sizeof(NG7Material) == 16 && offsetof(NG7Material, name) == 8);
static_assert(offsetof(NG7Auflager, cz) == 8 && offsetof(NG7Auflager, cphi) == 16 &&
              offsetof(NG7Auflager, alpha) == 24);
static_assert(sizeof(NG7Querschnitt) == 16 && offsetof(NG7Querschnitt, h) == 8 && offsetof(NG7Querschnitt, b) == 12);
static_assert(sizeof(NG7Gelenk) == 12 && offsetof(NG7Gelenk, cm) == 8);
static_assert(sizeof(NG7Knotenlast) == 24 && offsetof(NG7Knotenlast, pz) == 12 &&
              offsetof(NG7Knotenlast, winkel) == 20);
static_assert(sizeof(NG7Zwangsverformung) == 28 && offsetof(NG7Zwangsverformung, dz) == 12 &&
              offsetof(NG7Zwangsverformung, auflager) == 24);
static_assert(sizeof(NG7NeuerLastfall) == 52 && offsetof(NG7NeuerLastfall, paare) == 4);

// Writes the record (the bytes behind it 0) as record n of the model file; reads it back.
template <class T> void WriteModelRecord(int n, const T &record);
template <class T> T ReadModelRecord(int n);

void WriteModelBytes(int n, const void *bytes, size_t count);
void ReadModelBytes(int n, void *bytes, size_t count);

template <class T> void WriteModelRecord(int n, const T &record) {
    static_assert(sizeof(T) <= kModelRecordBytes);
    WriteModelBytes(n, &record, sizeof record);
}

template <class T> T ReadModelRecord(int n) {
    static_assert(sizeof(T) <= kModelRecordBytes);
    T record;
    ReadModelBytes(n, &record, sizeof record);
    return record;
}

} // namespace quarn
