#include <jni.h>

#include "eng/host_jni.h"

// Called by the VM when it loads the library: the loading thread is the frame thread, and its
// class loader is the one the host's classes come from.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    if (eng::host::attachJavaVM(reinterpret_cast<eng::host::JavaVmPtr>(vm)))
        eng::host::installBackend(eng::host::makeJniBackend());
    return JNI_VERSION_1_6;
}
