/*
 * Counts holders per geometry address: Hold creates or increments a record, Drop erases it at
 * zero, Reset clears its upload position but keeps its holders.
 */
#include "QuillLib/render/StaticPlacements.h"

namespace quill {

void StaticPlacements::Hold(const void* geometry) {
    CheckAccess("a static batch's hold");
    ++records_[geometry].holders;
}

void StaticPlacements::Drop(const void* geometry) {
    CheckAccess("a static batch's drop");
    const auto found = records_.find(geometry);
    // Dropping geometry that nobody holds does nothing.
    if (found != records_.end() && --found->second.holders == 0) {
        records_.erase(found);
    }
}

StaticPlacements::Placement* StaticPlacements::Find(const void* geometry) {
    CheckAccess("a static placement's read");
    const auto found = records_.find(geometry);
    // The pointer stays valid until the record's last Drop erases it.
    return found == records_.end() ? nullptr : &found->second;
}

void StaticPlacements::Reset(const void* geometry) {
    CheckAccess("a static placement's reset");
    // Find runs the access check a second time.
    if (Placement* placement = Find(geometry)) {
        placement->buffer = kNoBuffer;
        placement->first = kNotUploaded;
    }
}

}  // namespace quill
