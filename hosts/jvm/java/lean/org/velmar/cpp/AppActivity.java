package org.velmar.cpp;

import org.brimvale.jvmtest.Calls;

/** A host activity without launch mode or remote values. */
public class AppActivity {
    public static void shareLink() { Calls.record("AppActivity.shareLink"); }

    public static void Screen_View_Name(String name) { Calls.record("AppActivity.Screen_View_Name", name); }
}
