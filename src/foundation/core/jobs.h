// Jobs of tasks with dependencies. A task is done when its owner calls DoTask and every task it
// depends on is done; then its step runs and the tasks waiting on it follow in the same call.
// The job completes when all its tasks are done; a routine waits for it with YieldWait().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "foundation/core/singleton.h"

enum class EExecStatus { waiting = 0, prepared = 1, workded = 2, completed = 3 };
enum class EJobType { Discrete = 0, Linear = 1 };

class JobEntity;
class JobsMgr;

class TaskEntity : public std::enable_shared_from_this<TaskEntity> {
 public:
  static constexpr int NoneDependency = 0;
  static constexpr int WaitDependency = 1;
  static constexpr int AlreadyDoTask = 2;

  void DoTask();
  void Cancel();
  void CancelJob();

  const std::string& TaskName() const { return taskName; }
  EExecStatus Status() const { return status; }
  void SetStatus(EExecStatus s) { status = s; }
  std::shared_ptr<JobEntity> Job() const { return job.lock(); }
  bool IsWaiting() const { return status == EExecStatus::waiting; }
  bool IsPrepared() const { return status == EExecStatus::prepared; }
  bool IsWorded() const { return status == EExecStatus::workded; }
  bool IsCompleted() const { return status == EExecStatus::completed; }
  bool IsSubsequent() const { return hasSubsequent; }
  bool IsDependencies() const { return !dependencies.empty(); }
  int CheckDependencies() const;

  std::function<void(TaskEntity&)> onDoTask;
  std::function<void(TaskEntity&)> onCancelTask;
  std::function<void(TaskEntity&)> onJobFinish;
  std::function<void(TaskEntity&)> onJobCancel;

 private:
  friend class JobEntity;
  void Run();
  void OfferSubsequentStart();
  bool JobRunning() const;

  std::string taskName;
  std::weak_ptr<JobEntity> job;
  std::vector<std::shared_ptr<TaskEntity>> dependencies;
  std::vector<std::weak_ptr<TaskEntity>> subsequent;  // weak: a dependency must not own its dependents
  bool hasSubsequent = false;
  EExecStatus status = EExecStatus::waiting;
};

class JobEntity : public std::enable_shared_from_this<JobEntity> {
 public:
  // A new task; null (with the error "{0} is repeatedly added") when `dependencies` names one task twice.
  std::shared_ptr<TaskEntity> CreateTask(std::string name,
                                         std::vector<std::shared_ptr<TaskEntity>> dependencies = {});
  void ForceFinish(bool forceFinishTask);
  void CancelJob();
  // Ends in the first step at which the job is completed; otherwise waits one frame per step.
  engine::Routine YieldWait();

  const std::string& JobName() const { return jobName; }
  EExecStatus Status() const { return status; }
  EJobType JobType() const { return jobType; }
  int PendingTaskCount() const { return static_cast<int>(tasks.size()); }
  int FinishedTaskCount() const { return static_cast<int>(finishTasks.size()); }

  std::function<void(JobEntity&)> onJobFinish;
  std::function<void(JobEntity&)> onJobCancel;

 private:
  friend class JobsMgr;
  friend class TaskEntity;
  void ReportFinished(TaskEntity& task);
  void Finish(bool forceFinishTask);
  void Cancel();
  // Every task not yet completed runs `hook` (if set) and becomes completed.
  void CompleteTasks(std::function<void(TaskEntity&)> TaskEntity::*hook);

  std::string jobName;
  engine::Ref<JobsMgr> mgr;  // null once the manager is destroyed
  EJobType jobType = EJobType::Discrete;
  std::vector<std::shared_ptr<TaskEntity>> tasks;
  std::vector<std::shared_ptr<TaskEntity>> finishTasks;
  EExecStatus status = EExecStatus::waiting;
};

class JobsMgr : public Singleton<JobsMgr> {
 public:
  std::shared_ptr<JobEntity> CreateDiscreteJob(std::string name);
  void FinishJob(const std::shared_ptr<JobEntity>& job, bool forceFinishTask);
  void CancelJob(const std::shared_ptr<JobEntity>& job);
  int JobCount() const { return static_cast<int>(jobs.size()); }

 private:
  void Unregister(const JobEntity& job);
  std::vector<std::shared_ptr<JobEntity>> jobs;
};
