// libFuzzer over the plan readers: any bytes, as pasted text and as a file's contents.
#include "plan_input_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = plan_inputs::fault_for(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "plan input fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
