#pragma once

namespace zelvor::logging {

// Marks the moments of a start (the main function entered, the keychain answered, the saved
// workspace read, decrypted and decoded, the window's components loaded, the first frame) in the
// "startup" category, each with the wall-clock time in microseconds, so that a slow start splits
// into its stages without a profiler:
//   QT_LOGGING_RULES="com.zelvor.mac.startup.debug=true" zelvor
// A line reads "stage <name> <microseconds since the epoch>". Costs one check while the
// category is off. Any thread.
class StartupStages {
public:
    static void mark(const char *stage);
};

} // namespace zelvor::logging
