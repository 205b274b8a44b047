/*
 * Carries static method calls into Java through JNI. attachJavaVM stores the VM and, where it can,
 * a class loader in one process-wide state that later calls read; until then, calls find nothing.
 * A call gets the thread's environment, resolves the class and method, converts the arguments,
 * invokes, and converts the result back. Java exceptions are cleared here, so failures show as
 * false, as a result not found, or as the default value.
 */
#include <jni.h>

#include <vector>

#include "eng/host_jni.h"
#include "eng/log.h"
#include "utf16.h"

namespace eng::host {

namespace {

// A null vm means nothing is attached. A null loader makes loadClass fall back to FindClass.
struct VmState {
    JavaVM* vm = nullptr;
    // A local reference would end with the native call that made it, while this one serves later
    // calls.
    jobject loader = nullptr;  // global reference
    jmethodID loadClass = nullptr;
};

VmState& vmState() {
    static VmState s;
    return s;
}

// The calling thread's environment, attaching the thread the first time.
JNIEnv* currentEnv() {
    JavaVM* vm = vmState().vm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint r = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (r == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (r != JNI_OK) {
        // Other answers, such as an unsupported JNI version, count as having no environment.
        return nullptr;
    }
    return env;
}

// Clears a pending exception; true if there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// A null Java string becomes empty text. The UTF-16 units are read and converted here because
// JNI's own UTF functions use a modified UTF-8, which writes characters above U+FFFF differently.
std::string toUtf8(JNIEnv* env, jstring s) {
    if (!s) return {};
    jsize len = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    std::string out =
        utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), std::size_t(len)));
    // The view points into chars, so the release has to come after the conversion.
    env->ReleaseStringChars(s, chars);
    return out;
}

// The pending exception as text (its toString), cleared.
std::string takeException(JNIEnv* env) {
    jthrowable t = env->ExceptionOccurred();
    // The throwable is fetched first and then cleared, as FindClass and the method calls below
    // must not run with an exception pending.
    env->ExceptionClear();
    if (!t) return "unknown exception";
    std::string text = "exception";
    jclass objectCls = env->FindClass("java/lang/Object");
    if (objectCls) {
        jmethodID toString = env->GetMethodID(objectCls, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto s = static_cast<jstring>(env->CallObjectMethod(t, toString));
            // toString is Java code and can throw as well; the text then stays "exception".
            if (!clearException(env) && s) text = toUtf8(env, s);
            if (s) env->DeleteLocalRef(s);
        }
        env->DeleteLocalRef(objectCls);
    }
    // Covers a failed class or method lookup above, which leaves its own exception pending.
    clearException(env);
    env->DeleteLocalRef(t);
    return text;
}

// Returns a local reference that the caller must delete, or null with no exception pending. The
// stored loader is preferred because on a thread attached from native code FindClass searches the
// system class loader, which need not know the application's classes.
jclass loadClass(JNIEnv* env, std::string_view path) {
    VmState& st = vmState();
    if (!st.loader) {
        jclass cls = env->FindClass(std::string(path).c_str());
        if (clearException(env)) return nullptr;
        return cls;
    }
    std::string dotted(path);
    // FindClass takes slashes but ClassLoader.loadClass takes dots: "com/a/B" becomes "com.a.B".
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = env->NewStringUTF(dotted.c_str());
    if (clearException(env) || !name) return nullptr;
    auto cls = static_cast<jclass>(env->CallObjectMethod(st.loader, st.loadClass, name));
    bool failed = clearException(env);
    env->DeleteLocalRef(name);
    if (failed) {
        if (cls) env->DeleteLocalRef(cls);
        return nullptr;
    }
    return cls;
}

// The class and method, or a null class when either is missing; nothing left pending.
struct Resolved {
    jclass cls = nullptr;
    jmethodID method = nullptr;
};

// On success the caller owns cls and must delete it.
Resolved resolve(JNIEnv* env, const MethodRef& m) {
    jclass cls = loadClass(env, m.cls);
    if (!cls) return {};
    // The copies supply the zero-terminated text JNI needs. A missing method raises an exception
    // in Java, which is cleared below so that absence is an ordinary answer.
    jmethodID id = env->GetStaticMethodID(cls, std::string(m.name).c_str(), std::string(m.sig).c_str());
    if (clearException(env) || !id) {
        env->DeleteLocalRef(cls);
        return {};
    }
    return {cls, id};
}

// Holds no state of its own: each call resolves its class and method afresh through the shared
// VmState.
class JniBackend : public Backend {
  public:
    bool hasStaticMethod(const MethodRef& m) override {
        JNIEnv* env = currentEnv();
        if (!env) return false;
        Resolved r = resolve(env, m);
        if (!r.cls) return false;
        env->DeleteLocalRef(r.cls);
        return true;
    }

    CallResult callStatic(const MethodRef& m, std::span<const Arg> args) override {
        // Starts as not found with the default of the result type, so the early returns already
        // carry a value of the right type.
        CallResult result{false, defaultValue(m.parsed.result)};
        JNIEnv* env = currentEnv();
        if (!env) return result;
        Resolved r = resolve(env, m);
        if (!r.cls) return result;
        // Found means that the method exists. It stays true if the call then throws or an argument
        // string cannot be made, and the value is the default.
        result.found = true;

        std::vector<jvalue> values(args.size());
        // Local references made for string arguments. They are deleted after the call, since they
        // would otherwise pile up until control returns to Java.
        std::vector<jobject> made;
        bool argsReady = true;
        for (std::size_t i = 0; i < args.size(); ++i) {
            // The slot is filled by the argument's own type, not by m.parsed, so the arguments
            // must already match the signature in number and type.
            jvalue& v = values[i];
            std::visit(
                [&](const auto& a) {
                    using T = std::decay_t<decltype(a)>;
                    if constexpr (std::is_same_v<T, int32_t>)
                        v.i = a;
                    else if constexpr (std::is_same_v<T, int64_t>)
                        v.j = a;
                    else if constexpr (std::is_same_v<T, float>)
                        v.f = a;
                    else if constexpr (std::is_same_v<T, double>)
                        v.d = a;
                    else if constexpr (std::is_same_v<T, bool>)
                        v.z = a ? JNI_TRUE : JNI_FALSE;
                    else {
                        std::u16string text = utf8ToUtf16(a);
                        jstring s =
                            env->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
                        // Clearing here lets the loop go on to the next argument; the call itself
                        // is then skipped.
                        if (clearException(env) || !s) argsReady = false;
                        v.l = s;
                        if (s) made.push_back(s);
                    }
                },
                args[i]);
        }
        if (argsReady) invoke(env, r, m, values.data(), result);
        for (jobject o : made) env->DeleteLocalRef(o);
        env->DeleteLocalRef(r.cls);
        return result;
    }

  private:
    // JNI has one call function per result type, and m.parsed.result chooses it, so it must agree
    // with the signature used to look up the method.
    static void invoke(JNIEnv* env, const Resolved& r, const MethodRef& m, const jvalue* v,
                       CallResult& result) {
        jobject text = nullptr;
        switch (m.parsed.result) {
            case Type::Void:
                env->CallStaticVoidMethodA(r.cls, r.method, v);
                break;
            case Type::Bool:
                result.value = env->CallStaticBooleanMethodA(r.cls, r.method, v) == JNI_TRUE;
                break;
            case Type::Int:
                result.value = int32_t(env->CallStaticIntMethodA(r.cls, r.method, v));
                break;
            case Type::Long:
                result.value = int64_t(env->CallStaticLongMethodA(r.cls, r.method, v));
                break;
            case Type::Float:
                result.value = float(env->CallStaticFloatMethodA(r.cls, r.method, v));
                break;
            case Type::Double:
                result.value = double(env->CallStaticDoubleMethodA(r.cls, r.method, v));
                break;
            case Type::String:
                text = env->CallStaticObjectMethodA(r.cls, r.method, v);
                break;
        }
        // After a throw the returned value means nothing, so this test comes before text is
        // converted, and any value stored above is replaced by the default.
        if (env->ExceptionCheck()) {
            std::string what = takeException(env);
            // The names are printed by length because they need not end in a zero.
            logTagged("engine", "host %.*s.%.*s threw %s; using the default", int(m.cls.size()), m.cls.data(),
                      int(m.name.size()), m.name.data(), what.c_str());
            result.value = defaultValue(m.parsed.result);
        } else if (m.parsed.result == Type::String) {
            result.value = toUtf8(env, static_cast<jstring>(text));
        }
        if (text) env->DeleteLocalRef(text);
    }
};

}  // namespace

// Returns false only when the thread gets no environment. Failing to find a class loader still
// counts as attached.
bool attachJavaVM(JavaVmPtr vmPtr) {
    // Drops an earlier VM and its global reference first, so attaching again does not leak the old
    // loader.
    detachJavaVM();
    VmState& st = vmState();
    // Must be set before currentEnv, which reads it from the shared state.
    st.vm = reinterpret_cast<JavaVM*>(vmPtr);
    JNIEnv* env = currentEnv();
    if (!env) {
        st.vm = nullptr;
        return false;
    }
    jclass threadCls = env->FindClass("java/lang/Thread");
    jclass loaderCls = env->FindClass("java/lang/ClassLoader");
    if (clearException(env) || !threadCls || !loaderCls) {
        logTagged("engine", "host: the VM has no thread or class-loader class; classes resolve by name only");
    } else {
        jmethodID current = env->GetStaticMethodID(threadCls, "currentThread", "()Ljava/lang/Thread;");
        jmethodID contextLoader =
            env->GetMethodID(threadCls, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
        st.loadClass = env->GetMethodID(loaderCls, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        // Each step yields null if the one before failed, so a broken chain ends without a loader
        // instead of calling on a null object.
        jobject thread = clearException(env) ? nullptr : env->CallStaticObjectMethod(threadCls, current);
        jobject loader =
            (clearException(env) || !thread) ? nullptr : env->CallObjectMethod(thread, contextLoader);
        if (clearException(env)) loader = nullptr;
        // This is the calling thread's context loader, so attach from a thread whose loader knows
        // the host's classes.
        if (loader) st.loader = env->NewGlobalRef(loader);
        if (loader) env->DeleteLocalRef(loader);
        if (thread) env->DeleteLocalRef(thread);
    }
    if (threadCls) env->DeleteLocalRef(threadCls);
    if (loaderCls) env->DeleteLocalRef(loaderCls);
    return true;
}

void detachJavaVM() {
    VmState& st = vmState();
    if (st.loader) {
        // Deleting the reference needs an environment, which comes from the stored vm, so this
        // runs before the state is cleared.
        if (JNIEnv* env = currentEnv()) env->DeleteGlobalRef(st.loader);
    }
    st = VmState{};
}

// The backend reads the VM state when it is called, so it can be made before or after attaching.
std::unique_ptr<Backend> makeJniBackend() {
    return std::make_unique<JniBackend>();
}

}  // namespace eng::host
