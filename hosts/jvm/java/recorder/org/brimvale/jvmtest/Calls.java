package org.brimvale.jvmtest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** What the stand-in host classes were asked, and what they are to answer. */
public final class Calls {
    private static final List<String> log = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    private Calls() {}

    /** Records one call: "Class.method(arg,arg)"; strings are written as text/code-point-count. */
    public static void record(String call, Object... args) {
        StringBuilder b = new StringBuilder(call).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) b.append(',');
            Object a = args[i];
            if (a instanceof String) {
                String s = (String) a;
                b.append(s).append('/').append(s.codePointCount(0, s.length()));
            } else {
                b.append(a);
            }
        }
        log.add(b.append(')').toString());
    }

    /** The scripted answer of a call ("" when none); "!throw" makes the method throw. */
    public static String answer(String call) {
        String a = answers.getOrDefault(call, "");
        if (a.equals("!throw")) throw new IllegalStateException("scripted failure of " + call);
        return a;
    }

    public static int answerInt(String call) {
        String a = answer(call);
        return a.isEmpty() ? 0 : Integer.parseInt(a);
    }

    public static void script(String call, String value) { answers.put(call, value); }

    /** Forgets every call and every scripted answer. */
    public static void reset() {
        log.clear();
        answers.clear();
    }

    /** The recorded calls, one a line, and forgets them. */
    public static String take() {
        String all = String.join("\n", log);
        log.clear();
        return all;
    }

    public static int count() { return log.size(); }

    /** Makes a jar's classes the calling thread's context classes, as an app's loader would. */
    public static void useJar(String path) throws Exception {
        URL url = new File(path).toURI().toURL();
        ClassLoader loader = new URLClassLoader(new URL[] {url}, Calls.class.getClassLoader());
        Thread.currentThread().setContextClassLoader(loader);
    }
}
