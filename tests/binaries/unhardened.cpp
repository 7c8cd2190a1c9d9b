// A program linked without any of the PE hardening, for the test that shows that
// tools/check-pe.py refuses such a program (and says why) rather than passing anything.
// Its one section that is both writable and executable is made here.
__asm__(".section .wx, \"wx\"\n.byte 0xC3\n.text");

int main() { return 0; }
