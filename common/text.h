// Text, number and command-line helpers shared by Quib and Setup.
// All texts are NUL-terminated UTF-8 in buffers owned by the caller.
#pragma once
#include <cstdint>

// Result codes of GetArgument.
constexpr uint32_t ArgumentFound = 1;    // found and not empty
constexpr uint32_t ArgumentMissing = 2;  // no argument at that position (output emptied)
constexpr uint32_t ArgumentBadQuotes = 3;  // odd number of double quotes (output untouched)
constexpr uint32_t ArgumentEmpty = 4;    // the argument at that position is empty

// Fetches argument n (0 = the program path) of the process command line.
uint32_t GetArgument(uint32_t n, char* out);
// The same over a given command line; GetArgument passes the platform's one.
uint32_t GetArgumentFrom(const char* commandLine, uint32_t n, char* out);
// The process command line as the platform hands it (tests may replace it).
const char* ProcessCommandLine();
void SetProcessCommandLineForTests(const char* commandLine);

uint32_t TextToNumber(const char* text);
void NumberToText(int32_t value, char* out);
int32_t FindText(int32_t start, const char* text, const char* pattern);

uint32_t CopyText(const char* source, char* destination);
void AppendText(char* destination, const char* source);
uint32_t TextLength(const char* text);
void LowerCaseText(char* text);
void MidText(const char* source, char* destination, uint32_t start, uint32_t count);
void RightText(const char* source, char* destination, uint32_t count);
void ReverseText(const char* source, char* destination);
