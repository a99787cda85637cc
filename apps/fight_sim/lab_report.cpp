#include "apps/fight_sim/lab.h"

bool WriteLabReport(const LabResult&, const std::string&, std::string& error) {
    error = "todo";
    return false;
}
