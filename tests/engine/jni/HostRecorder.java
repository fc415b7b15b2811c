package pelorintest;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// What the Java stand-ins of the host were asked, and what they answer.
public final class HostRecorder {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    private HostRecorder() {}

    public static synchronized void record(String call) {
        calls.add(call);
    }

    // Every call recorded so far, one a line, and forgets them.
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    // The string a status method answers (null until set).
    public static synchronized void setAnswer(String method, String value) {
        answers.put(method, value);
    }

    public static synchronized String answer(String method) {
        return answers.get(method);
    }

    // Runs a native from a Java thread of its own and waits for it, as an SDK callback would.
    public static void onJavaThread(Runnable work) throws InterruptedException {
        Thread thread = new Thread(work, "host-callback");
        thread.start();
        thread.join();
    }

    private static final List<Thread> background = new ArrayList<>();

    // Runs natives from a Java thread of its own and returns at once: callbacks that arrive while
    // the game's frames run.
    public static synchronized void inBackground(Runnable work) {
        Thread thread = new Thread(work, "host-callback");
        thread.start();
        background.add(thread);
    }

    // How many of those threads still run.
    public static synchronized int running() {
        int alive = 0;
        for (Thread thread : background) {
            if (thread.isAlive()) ++alive;
        }
        return alive;
    }

    public static void joinBackground() throws InterruptedException {
        List<Thread> all;
        synchronized (HostRecorder.class) {
            all = new ArrayList<>(background);
            background.clear();
        }
        for (Thread thread : all) thread.join();
    }
}
