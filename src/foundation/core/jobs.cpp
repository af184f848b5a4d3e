/*
 * Runs tasks in dependency order inside jobs, by direct calls and without threads of its own.
 * DoTask either runs a task or parks it as prepared; a task that finishes or is cancelled then
 * starts the parked tasks that were waiting for it. Each task reports to its job, which moves it
 * to the finished list and finishes itself when no open task is left. A job with a manager ends
 * through it, so that it is unregistered before its hooks run.
 */
#include "foundation/core/jobs.h"

#include <algorithm>

#include "engine/core/log.h"

// --- tasks -----------------------------------------------------------------------------------

int TaskEntity::CheckDependencies() const {
  if (dependencies.empty()) return NoneDependency;
  for (const auto& d : dependencies)
    if (d->status != EExecStatus::workded) return WaitDependency;
  return AlreadyDoTask;
}

bool TaskEntity::JobRunning() const {
  // The task does not keep its job alive; a job that is gone counts as not running.
  auto j = job.lock();
  return j && j->status != EExecStatus::completed;
}

void TaskEntity::DoTask() {
  if (!JobRunning()) return;  // a finished job's tasks do nothing
  if (CheckDependencies() == WaitDependency) {
    status = EExecStatus::prepared;
    OfferSubsequentStart();
    return;
  }
  Run();
}

void TaskEntity::Run() {
  if (status == EExecStatus::workded || status == EExecStatus::completed) return;
  // Reporting may finish the job and drop the last other reference to this task while its method
  // is still on the stack.
  auto keep = shared_from_this();
  if (onDoTask) onDoTask(*this);  // an exception leaves the task as it was
  // The status must change before the next call, because waiting tasks check it. They run inside
  // that call, so if B waits for A, B is reported first and the job stays open until A reports
  // too.
  status = EExecStatus::workded;
  OfferSubsequentStart();
  if (auto j = job.lock()) j->ReportFinished(*this);
}

void TaskEntity::OfferSubsequentStart() {
  // A callback may create another task that depends on this one, which would grow the list during
  // the loop.
  std::vector<std::weak_ptr<TaskEntity>> list = subsequent;
  for (auto& weak : list) {
    auto next = weak.lock();
    if (next && next->status == EExecStatus::prepared && next->CheckDependencies() == AlreadyDoTask) next->Run();
  }
}

void TaskEntity::Cancel() {
  if (status == EExecStatus::workded) return;
  auto keep = shared_from_this();
  if (auto j = job.lock()) j->ReportFinished(*this);
  if (onCancelTask) onCancelTask(*this);
  // A cancelled task counts as worked, so tasks parked behind it can still start.
  status = EExecStatus::workded;
  OfferSubsequentStart();
}

void TaskEntity::CancelJob() {
  if (auto j = job.lock()) j->CancelJob();
}

// --- jobs ------------------------------------------------------------------------------------

std::shared_ptr<TaskEntity> JobEntity::CreateTask(std::string name,
                                                  std::vector<std::shared_ptr<TaskEntity>> dependencies) {
  std::erase(dependencies, nullptr);
  // Duplicates are refused before anything is linked, so a null result leaves the job and the
  // dependencies unchanged.
  for (size_t i = 0; i < dependencies.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      if (dependencies[k] == dependencies[i]) {
        engine::Log::Error(name + " is repeatedly added");
        return nullptr;
      }
    }
  }
  auto task = std::make_shared<TaskEntity>();
  task->taskName = std::move(name);
  task->job = weak_from_this();
  task->dependencies = std::move(dependencies);
  for (auto& d : task->dependencies) {
    // The link forward is weak while the dependency link is strong; two strong links would keep
    // both tasks alive for ever.
    d->subsequent.push_back(task);
    d->hasSubsequent = true;
  }
  tasks.push_back(task);
  return task;
}

void JobEntity::ReportFinished(TaskEntity& task) {
  auto it = std::find_if(tasks.begin(), tasks.end(), [&](const auto& t) { return t.get() == &task; });
  // A task no longer in the open list is ignored, so a second report has no effect.
  if (it == tasks.end()) return;
  finishTasks.push_back(*it);
  tasks.erase(it);
  // The job finishes as soon as its open list is empty, even if the caller meant to add more tasks
  // later.
  if (tasks.empty()) ForceFinish(true);
}

void JobEntity::ForceFinish(bool forceFinishTask) {
  // The shared pointer passed along keeps the job alive after the manager has dropped its own.
  if (mgr) mgr->FinishJob(shared_from_this(), forceFinishTask);
  else Finish(forceFinishTask);
}

void JobEntity::CancelJob() {
  if (mgr) mgr->CancelJob(shared_from_this());
  else Cancel();
}

// Calls the chosen hook on open tasks first, then on finished ones. It walks copies because a hook
// may change the lists, and skips completed tasks so that none is handled twice.
void JobEntity::CompleteTasks(std::function<void(TaskEntity&)> TaskEntity::*hook) {
  for (auto* list : {&tasks, &finishTasks}) {
    for (auto& t : std::vector<std::shared_ptr<TaskEntity>>(*list)) {
      if (t->status == EExecStatus::completed) continue;
      if ((*t).*hook) ((*t).*hook)(*t);
      t->status = EExecStatus::completed;
    }
  }
}

void JobEntity::Finish(bool forceFinishTask) {
  if (status == EExecStatus::completed) return;
  // Without forceFinishTask the tasks keep their status and their hooks are not called; only the
  // job's own hook runs.
  if (forceFinishTask) CompleteTasks(&TaskEntity::onJobFinish);
  if (onJobFinish) onJobFinish(*this);
  status = EExecStatus::completed;
}

void JobEntity::Cancel() {
  if (status == EExecStatus::completed) return;
  CompleteTasks(&TaskEntity::onJobCancel);
  if (onJobCancel) onJobCancel(*this);
  status = EExecStatus::completed;
}

namespace {
// The pointer is taken by value so the routine itself keeps the job alive while it waits across
// frames.
engine::Routine WaitForJob(std::shared_ptr<JobEntity> job) {
  while (job->Status() != EExecStatus::completed) co_await engine::NextFrame{};
}
}  // namespace

engine::Routine JobEntity::YieldWait() { return WaitForJob(shared_from_this()).Named("YieldWait " + jobName); }

// --- manager ---------------------------------------------------------------------------------

std::shared_ptr<JobEntity> JobsMgr::CreateDiscreteJob(std::string name) {
  auto job = std::make_shared<JobEntity>();
  job->jobName = std::move(name);
  job->mgr = this;
  job->jobType = EJobType::Discrete;
  jobs.push_back(job);
  return job;
}

void JobsMgr::Unregister(const JobEntity& job) {
  std::erase_if(jobs, [&](const auto& j) { return j.get() == &job; });
}

void JobsMgr::FinishJob(const std::shared_ptr<JobEntity>& job, bool forceFinishTask) {
  if (!job) return;
  // Unregistering first means the hooks called by Finish no longer find the job in the manager's
  // list.
  Unregister(*job);
  job->Finish(forceFinishTask);
}

void JobsMgr::CancelJob(const std::shared_ptr<JobEntity>& job) {
  if (!job) return;
  Unregister(*job);
  job->Cancel();
}
