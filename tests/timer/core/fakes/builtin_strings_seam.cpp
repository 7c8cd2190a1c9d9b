// The built-in strings file for builds without Windows resources: the embedded bytes.
#include "builtin_strings.h"
#include "platform.h"

void PlatformBuiltInStrings(const uint8_t** bytes, uint32_t* length) {
  *bytes = BuiltInStringsBytes;
  *length = BuiltInStringsLength;
}
