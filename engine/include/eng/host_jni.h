#pragma once

#include <memory>

#include "eng/host.h"
#include "eng/jni_export.h"

namespace eng::host {

// Remembers the VM and the class loader of the calling thread (its context class loader), so
// that host classes resolve as the application's own code would. The calling thread becomes the
// frame thread; it is attached to the VM if it is not already. False when the VM gives no
// environment.
bool attachJavaVM(JavaVmPtr vm);
// Forgets the VM (releasing the class loader); the JNI backend then finds nothing.
void detachJavaVM();

// A backend calling static Java methods through the attached VM.
std::unique_ptr<Backend> makeJniBackend();

}  // namespace eng::host
