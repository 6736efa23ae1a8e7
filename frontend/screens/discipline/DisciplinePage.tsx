// Personal rules and the system disciplines. Every edit builds the new list
// and hands it to the shell at once; there is no save button.
import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { newId } from "../../logic/ids";
import { newPersonalRule, removedAt, replacedAt, ruleNumber, withRuleScope, withRuleStock, withRuleStyle } from "../../logic/ruleEditing";
import { numberOfField } from "../../logic/accountEditing";
import type { PersonalRule, RuleScope, SystemDiscipline, TradingStyle } from "../../logic/types";
import { useAppDialog } from "../dialog/AppDialogProvider";
import { PageHeader } from "../widgets/PageHeader";
import { Switch } from "../widgets/Switch";

export interface DisciplinePageProps {
  rules: PersonalRule[];
  systemDisciplines: SystemDiscipline[];
  styles: TradingStyle[];
  updateRules(rules: PersonalRule[]): void;
  updateSystemDisciplines(disciplines: SystemDiscipline[]): void;
}

type Tab = "rules" | "system";

export function DisciplinePage(props: DisciplinePageProps) {
  // Mounted afresh on each visit, so the page always opens on "My Rules".
  const [tab, setTab] = useState<Tab>("rules");
  return (
    <>
      <PageHeader eyebrow="DISIPLIN" title="Disiplin" />
      <section className="card">
        <div className="discipline-tabs" role="tablist">
          <TabButton id="rules" label="My Rules" open={tab} onOpen={setTab} />
          <TabButton id="system" label="Disiplin Sistem" open={tab} onOpen={setTab} />
        </div>
        {tab === "rules" ? (
          <RulesEditor rules={props.rules} styles={props.styles} updateRules={props.updateRules} />
        ) : (
          <SystemDisciplineList disciplines={props.systemDisciplines} update={props.updateSystemDisciplines} />
        )}
      </section>
    </>
  );
}

function TabButton({ id, label, open, onOpen }: { id: Tab; label: string; open: Tab; onOpen(tab: Tab): void }) {
  return (
    <button type="button" role="tab" aria-selected={open === id} className={open === id ? "active" : undefined} onClick={() => onOpen(id)}>
      {label}
    </button>
  );
}

const SCOPE_OPTIONS: { value: RuleScope; label: string }[] = [
  { value: "GLOBAL", label: "Aturan Umum" },
  { value: "STYLE", label: "Per Gaya Trading" },
  { value: "STOCK", label: "Per Saham" },
];

function RulesEditor({ rules, styles, updateRules }: Pick<DisciplinePageProps, "rules" | "styles" | "updateRules">) {
  const dialog = useAppDialog();
  const replace = (index: number, rule: PersonalRule) => updateRules(replacedAt(rules, index, rule));

  // The rule's own text cannot be brought back, so removing it asks first.
  const remove = async (index: number, rule: PersonalRule) => {
    const confirmed = await dialog.confirm({
      title: "Hapus My Rule",
      message: `Hapus rule "${rule.title}"? Teks rule ini akan hilang dan tidak dapat dikembalikan.`,
      kind: "danger",
      confirmLabel: "Hapus",
      cancelLabel: "Batal",
    });
    if (confirmed) updateRules(removedAt(rules, index));
  };

  return (
    <>
      <div className="discipline-intro with-action">
        <p>
          <b>My Rules</b> Aturan pribadi/psikologis sebagai pengingat. Tulis bebas sesuai kesadaran trading Anda.
        </p>
        <button type="button" onClick={() => updateRules([...rules, newPersonalRule(rules.length, newId())])}>
          <Plus size={16} /> Tambah My Rule
        </button>
      </div>
      <div className="rules-editor">
        {rules.map((rule, index) => {
          const number = ruleNumber(index);
          return (
            <div className="rule-edit" key={rule.id}>
              <span className="rule-number">{number}</span>
              <input
                aria-label={`Judul rule ${number}`}
                value={rule.title}
                onChange={(event) => replace(index, { ...rule, title: event.target.value })}
              />
              <textarea
                aria-label={`Deskripsi rule ${number}`}
                value={rule.description}
                onChange={(event) => replace(index, { ...rule, description: event.target.value })}
              />
              <div className="rule-scope">
                <select
                  aria-label={`Cakupan rule ${number}`}
                  value={rule.scope}
                  onChange={(event) => replace(index, withRuleScope(rule, event.target.value as RuleScope, styles))}
                >
                  {SCOPE_OPTIONS.map((option) => (
                    <option key={option.value} value={option.value}>
                      {option.label}
                    </option>
                  ))}
                </select>
                {rule.scope === "STYLE" && (
                  <select
                    aria-label={`Gaya trading rule ${number}`}
                    value={rule.scopeId ?? ""}
                    onChange={(event) => {
                      const style = styles.find((candidate) => candidate.id === event.target.value);
                      if (style !== undefined) replace(index, withRuleStyle(rule, style));
                    }}
                  >
                    {styles.map((style) => (
                      <option key={style.id} value={style.id}>
                        {style.name}
                      </option>
                    ))}
                  </select>
                )}
                {rule.scope === "STOCK" && (
                  <input
                    aria-label={`Kode saham rule ${number}`}
                    placeholder="Kode saham"
                    value={rule.scopeId ?? ""}
                    onChange={(event) => replace(index, withRuleStock(rule, event.target.value))}
                  />
                )}
              </div>
              <Switch label={`Aktifkan rule ${number}`} checked={rule.enabled} onChange={(enabled) => replace(index, { ...rule, enabled })} />
              <button
                type="button"
                className="icon-btn danger"
                aria-label={`Hapus rule ${number}`}
                title="Hapus rule"
                onClick={() => void remove(index, rule)}
              >
                <Trash2 size={16} />
              </button>
            </div>
          );
        })}
      </div>
    </>
  );
}

function SystemDisciplineList({ disciplines, update }: { disciplines: SystemDiscipline[]; update(list: SystemDiscipline[]): void }) {
  const merge = (index: number, discipline: SystemDiscipline, change: Partial<SystemDiscipline>) =>
    update(replacedAt(disciplines, index, { ...discipline, ...change }));
  return (
    <>
      <div className="discipline-intro">
        <p>
          <b>Disiplin Sistem</b> Aturan terukur berbasis data jurnal. Sistem hanya memberi peringatan, tidak memakai harga live dan
          tidak mengeksekusi order.
        </p>
      </div>
      <div className="system-discipline-list">
        {disciplines.map((discipline, index) => (
          <div className="system-discipline-card" key={discipline.id}>
            <div>
              <b>{discipline.title}</b>
              <p>{discipline.description}</p>
            </div>
            <div className="system-discipline-controls">
              {discipline.unit !== "boolean" && (
                <label>
                  Parameter
                  <span className="discipline-parameter">
                    <input
                      type="number"
                      min={0}
                      step={discipline.unit === "x" ? 0.1 : 1}
                      value={discipline.value ?? ""}
                      onChange={(event) => merge(index, discipline, { value: numberOfField(event.target.value) })}
                    />
                    {discipline.unit}
                  </span>
                </label>
              )}
              <label>
                Mode
                <select
                  value={discipline.severity}
                  onChange={(event) => merge(index, discipline, { severity: event.target.value as SystemDiscipline["severity"] })}
                >
                  <option value="WARNING">Peringatan</option>
                  <option value="BLOCK" disabled>
                    Blokir nanti
                  </option>
                </select>
              </label>
              <Switch label={`Aktifkan ${discipline.title}`} checked={discipline.enabled} onChange={(enabled) => merge(index, discipline, { enabled })} />
            </div>
          </div>
        ))}
      </div>
    </>
  );
}
