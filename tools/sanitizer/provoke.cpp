// Linked into pelsar-batch in the sanitizer build only, for the tests of the
// status every sanitizer report ends the program with (report_status.cpp):
// PELSAR_SANITIZER_PROVOKE in the environment makes the program commit one
// fault of the kind it names as it starts, before any command runs:
//   heap-overflow    a write one byte past a block of the heap
//   use-after-free   a read of a block already freed
//   leak             a block no pointer reaches any longer at the exit
//   undefined        a real converted into an integer that cannot hold it
// Any other value, or none, does nothing. The ordinary build has no such
// switch: this file is not part of it.
#include <cstdlib>
#include <cstring>

namespace {

// Read through volatile objects, so that the compiler neither sees the faults
// nor leaves them out.
volatile int gIndex = 8;
volatile double gLarge = 1e20;
volatile char gSink = 0;

void Provoke(const char* kind) {
  if (std::strcmp(kind, "heap-overflow") == 0) {
    // The block through a volatile pointer: the undefined-behaviour
    // runtime's object-size check does not see its size, and the byte
    // written is read back, so that the write is not left out before the
    // block is freed.
    char* volatile block = new char[8];
    block[gIndex] = 1;
    gSink = block[gIndex];
    delete[] block;
  } else if (std::strcmp(kind, "use-after-free") == 0) {
    char* block = new char[8];
    char* volatile kept = block;
    delete[] block;
    gSink = kept[gIndex - 8];
  } else if (std::strcmp(kind, "leak") == 0) {
    char* volatile lost = new char[64];
    lost[0] = 1;
    lost = nullptr;
  } else if (std::strcmp(kind, "undefined") == 0) {
    gSink = static_cast<char>(static_cast<int>(gLarge));
  }
}

struct ProvokeAtStart {
  ProvokeAtStart() {
    if (const char* kind = std::getenv("PELSAR_SANITIZER_PROVOKE")) Provoke(kind);
  }
} provokeAtStart;

}  // namespace
