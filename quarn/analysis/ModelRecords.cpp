/*
 * Passes model records to and from the work file through a zeroed buffer of full record size, so
 * the file is handed whole records whatever the size of the caller's struct.
 */
#include "quarn/analysis/ModelRecords.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"

#include <algorithm>
#include <cstring>

namespace quarn {

void WriteModelBytes(int n, const void *bytes, size_t count) {
    std::array<unsigned char, kModelRecordBytes> record{};
    std::memcpy(record.data(), bytes, std::min(count, record.size()));
    WriteUnitRecord(blk::STEUERUNG.IUNG7, n, record.data(), record.size());
}

void ReadModelBytes(int n, void *bytes, size_t count) {
    std::array<unsigned char, kModelRecordBytes> record{};
    ReadUnitRecord(blk::STEUERUNG.IUNG7, n, record.data(), record.size());
    // Bytes of the target beyond the record size keep their content.
    std::memcpy(bytes, record.data(), std::min(count, record.size()));
}

} // namespace quarn
