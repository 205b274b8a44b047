/*
 * Boots the whole application inside a test through the engine's launch call.
 */
#include "eng/application.h"
#include "eng/testing/harness.h"

namespace eng::testing {

void Harness::boot() {
    launchApplication();
}

}  // namespace eng::testing
