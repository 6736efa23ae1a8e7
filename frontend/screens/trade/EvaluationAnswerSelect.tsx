// One yes/no question of the evaluation; its label is marked while unanswered.
import type { EvaluationAnswer } from "../../logic/types";

interface EvaluationAnswerSelectProps {
  label: string;
  value: EvaluationAnswer;
  missing: boolean;
  onChange(answer: EvaluationAnswer): void;
}

export function EvaluationAnswerSelect({ label, value, missing, onChange }: EvaluationAnswerSelectProps) {
  return (
    <label className={missing ? "required-field" : undefined}>
      {label}
      <select value={value} onChange={(event) => onChange(event.target.value as EvaluationAnswer)}>
        <option value="">Pilih jawaban...</option>
        <option value="YES">Ya</option>
        <option value="NO">Tidak</option>
      </select>
    </label>
  );
}
