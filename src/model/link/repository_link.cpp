/*
 * Compares and copies the repository data of a model element and derives its status from its
 * dates, without asking the repository.
 */
#include "model/link/repository_link.h"

namespace pwk {

bool CMMSVMM::HasSameDates(const CMMSVMM& other) const
{
    return m_specified == other.m_specified && m_developed == other.m_developed &&
           m_specificationValidated == other.m_specificationValidated &&
           m_developmentValidated == other.m_developmentValidated;
}

std::string CMMSVMM::GetStatus() const
{
    if (IsValidated())
        return "validated";
    // A missing development date is enough for "specified", even with no specification date; a
    // development date without its validation gives "in progress".
    return IsSpecified() ? "specified" : "in progress";
}

void CMMSVMM::Assign(const CMMSVMM& other)
{
    const std::int32_t option = m_option;
    *this = other;
    m_option = option;
}

bool CMMSVMM::operator==(const CMMSVMM& other) const
{
    return m_key == other.m_key && m_name == other.m_name && HasSameDates(other);
}

} // namespace pwk
