# The checked build (scripts/test-checked): AddressSanitizer and
# UndefinedBehaviorSanitizer over everything, JUCE's modules included, so a
# fault inside a JUCE call that our code set up is found too. Undefined
# behaviour stops the program instead of printing and carrying on, so a test
# that meets it fails. GCC leaves the conversion of NaN or an out-of-range
# float to an integer out of "undefined", and host audio can carry both, so
# that check is asked for by name. JUCE logs a failed jassert through juce::Logger, where
# the test programs turn it into a test failure (tests/support).
option(DRAXLIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# The ThreadSanitizer build (scripts/test-tsan, a lane of its own in CI) for
# the tests that run threads against each other (the tests labelled "threads":
# the host's state thread against the window, the render thread against the
# snapshot ring, say); it cannot be combined with the build above. Failed
# jasserts fail the tests here too.
option(DRAXLIN_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)

if(DRAXLIN_SANITIZE AND DRAXLIN_SANITIZE_THREAD)
    message(FATAL_ERROR "DRAXLIN_SANITIZE and DRAXLIN_SANITIZE_THREAD cannot be combined")
endif()

if(DRAXLIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
    add_compile_definitions(JUCE_LOG_ASSERTIONS=1)
endif()

if(DRAXLIN_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    add_compile_definitions(JUCE_LOG_ASSERTIONS=1)
endif()
