#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when the compiler has turned a pow() of the plot code into a
# multiplication or a square root, on every target the project is built for:
# x86-64 and i686 (ELF and PE), AArch64, s390x, riscv64, ppc64el and armhf.
#   check-pow-calls.sh OBJDUMP PLOT_LIB POW_PROBE SQRT_PROBE
# POW_PROBE holds two powers that must stay calls; SQRT_PROBE holds a square
# root that must be found, so neither pattern can miss its target unseen.
set -euo pipefail
objdump=$1
plot_lib=$2
pow_probe=$3
sqrt_probe=$4

# Any relocation against pow: ELF's R_X86_64_PLT32 pow-0x4, R_386_PLT32 pow,
# R_AARCH64_CALL26 pow, R_390_PLT32DBL pow+0x2, R_RISCV_CALL_PLT pow,
# R_PPC64_REL24 pow, R_ARM_CALL pow and their GOT forms; PE's
# IMAGE_REL_AMD64_REL32 pow and i686's DISP32 _pow.
reloc='(R_[A-Z0-9_]+|IMAGE_REL_[A-Z0-9_]+|DISP32)'
calls_in() { "$objdump" -dr "$1" | grep -cE "[[:space:]]$reloc[[:space:]]+_?pow([+-]0x[0-9a-f]+)?\$" || true; }

# Square-root instructions: SSE and AVX, the x87, AArch64 (scalar and vector),
# s390x's binary floating point (register, memory and vector forms), RISC-V's
# F and D, POWER's FPU and VSX, and ARM's VFP. A mnemonic stands after white
# space in GNU's and LLVM's objdump alike.
sqrt_mnemonic='[[:space:]](v?sqrt[ps][sd]|fsqrts?(\.[sdq])?|sq[edx]br?|[vw]fsq[sdx]b|x[sv]sqrt[sd]p|vsqrt\.f(32|64))([[:space:]]|$)'
roots_in() { "$objdump" -d "$1" | grep -cE "$sqrt_mnemonic" || true; }

if [[ $(roots_in "$sqrt_probe") -eq 0 ]]; then
    echo "no square-root instruction recognised in $sqrt_probe: the pattern misses this target's"
    exit 1
fi
probe_calls=$(calls_in "$pow_probe")
if [[ $probe_calls -ne 2 ]]; then
    echo "pow(x, 2.0) or pow(x, 0.5) was not left a call ($probe_calls of 2 calls remain)"
    exit 1
fi
plot_calls=$(calls_in "$plot_lib")
# Nine powers are written in the stages; inlining may copy them, never remove them.
if [[ $plot_calls -lt 9 ]]; then
    echo "only $plot_calls pow() calls left in $plot_lib"
    exit 1
fi
roots=$(( $(roots_in "$plot_lib") + $(roots_in "$pow_probe") ))
if [[ $roots -ne 0 ]]; then
    echo "$roots square root instruction(s) stand where pow() was written"
    exit 1
fi
echo "pow() stays a call: $plot_calls call sites in the plot code, no square-root instruction"
