// Any bytes as the strings file: through the parser in pieces, in each encoding, and
// through the loader, which must leave every slot terminated and well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fakes/fakes.h"
#include "fuzz_support.h"
#include "interface_strings.h"
#include "utf8.h"

namespace {
void RequireSlotsTerminated() {
  for (uint32_t slot = 0; slot < StringSlots; ++slot) RequireTerminated(InterfaceString(slot), StringSlotSize);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzCore();
  // The first byte chooses the size of the pieces the parser is fed.
  uint32_t piece = size > 0 ? data[0] % 16 + 1 : 1;
  StringsReader reader{};
  reader.encoding = static_cast<StringsEncoding>(size > 1 ? data[1] % 2 : 0);
  for (size_t at = 0; at < size; at += piece) {
    uint32_t count = static_cast<uint32_t>(size - at < piece ? size - at : piece);
    ReadStringsBytes(&reader, data + at, count);
  }
  if (reader.filled > MostStringsLoaded) __builtin_trap();
  RequireSlotsTerminated();

  PutFuzzFile("Strings.txt", data, size);
  LoadInterfaceStrings();
  RequireSlotsTerminated();
  for (uint32_t slot = 0; slot < MostStringsLoaded; ++slot) {
    const char* text = InterfaceString(slot);
    if (!IsUtf8(reinterpret_cast<const uint8_t*>(text), static_cast<uint32_t>(std::strlen(text)))) __builtin_trap();
  }
  return 0;
}
