#include "model/frame.h"

RecordTable<FrameRecord> FrameTable;
RecordTable<int16_t> FrameIndexPool;

void FreeFrameTable() {
  // Both blocks go together: a pool without its table would otherwise be left
  // allocated.
  FrameIndexPool.Free();
  FrameTable.Free();
}
