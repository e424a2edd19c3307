// The steps a fuzz run is made of. Each reads its choices from the input, drives the module
// through the emulated host, and checks what the module promised.
#pragma once

#include "EmulatedHost.h"
#include "FuzzInput.h"

namespace zqf {
namespace fuzz {

// Any 32-bit selector with no extra. Global setup is left out where the module must stay one in
// which global setup never ran.
void sendSelector(host::Host& host, FuzzInput& in, bool keepFresh);
// Any value into one of the host's parameter records: any double into a slider, any number into
// a popup or a checkbox.
void setParameter(host::Host& host, FuzzInput& in);
// Turns the host's faults on and off.
void setFaults(host::Host& host, FuzzInput& in);
// The dependency report for any check type; a handle it returns holds one terminated text.
void askDependencies(host::Host& host, FuzzInput& in);
// Pre-render with any requested rectangle.
void preRender(host::Host& host, FuzzInput& in);
// A frame of any small size, any depth valid or not, with row padding, rendered into worlds with
// guard bytes: nothing outside the output's frame changes, the input not at all.
void render(host::Host& host, FuzzInput& in);

// After every command: each suite the module acquired has been given back.
void checkSuitesReleased(const host::Host& host);

}  // namespace fuzz
}  // namespace zqf
