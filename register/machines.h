// The machines of the register, with their planes, sensors and speeds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "register/register_file.h"
#include "register/register_records.h"

namespace rotekar::reg {

// The first thing wrong with a machine as given (no name, planes outside 1-8 or twice,
// figures not above 0), or none.
std::optional<std::string> MachineProblem(const MachineRecord& machine);

// A new machine; `machine.id` is ignored. Refused when one of the same name and place is
// there already.
Outcome<std::int64_t> AddMachine(Register& reg, const MachineRecord& machine);
Outcome<MachineRecord> ReadMachine(Register& reg, std::int64_t id);
// The machine `machine.id` made to read as given: its fields, planes, sensors and speeds.
// Refused when another machine has its name and place, or when there is no such machine.
Outcome<Done> UpdateMachine(Register& reg, const MachineRecord& machine);
// The machine's jobs, oldest first, with the vibration before and after each.
Outcome<std::vector<VisitRecord>> MachineHistory(Register& reg, std::int64_t machine);
// The machine of this name and place, if the register has one.
Outcome<std::optional<std::int64_t>> FindMachine(Register& reg, const std::string& name,
                                                 const std::string& place);
// By name and place, with the number of their jobs.
Outcome<std::vector<MachineSummary>> ListMachines(Register& reg);

} // namespace rotekar::reg
