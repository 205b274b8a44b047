#pragma once

#include <cstdint>

// Native functions the Java side calls by name. The pointer types stand for the JNI environment,
// calling object and VM without pulling in the JNI headers; they have the same size and calling
// convention as the JNI pointer types, so exported functions keep the JNI signature.
#define ENG_JNI_EXPORT extern "C" __attribute__((visibility("default")))

namespace eng::host {
struct JniEnvOpaque;
struct JObjectOpaque;
struct JavaVmOpaque;
using JniEnvPtr = JniEnvOpaque*;
using JObjectPtr = JObjectOpaque*;
using JavaVmPtr = JavaVmOpaque*;
}  // namespace eng::host
