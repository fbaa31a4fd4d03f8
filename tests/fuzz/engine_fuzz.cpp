// libFuzzer over the engine: any bytes, as a sequence of the actions a front
// end can take (engine_actions.h), with every check after each action.
#include "engine_actions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = engine_inputs::fault_for(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "engine input fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
